// The game itself, headless, against a loopback access server: one record on the first run of
// the day, and "Launch" and the first launch's "try" in the app-events log of its data directory;
// nothing on a second run.
#include "AccessServer.h"

#include "engine/platform/Clock.h"
#include "support/PourtideProcess.h"
#include "support/TempDir.h"
#include "engine/sdk/DesktopSdks.h"
#include "engine/sdk/EventJournal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(PourtideAccess, TheHeadlessGamePostsOneRecordADayAndLogsLaunchAndTheFirstTry) {
    AccessServer server;
    TempDir data;
    const std::string day = engine::Clock::nowUtc().isoDate();
    // Four seconds on the fixed clock: the record goes after about one, the rest is the loopback
    // answer's margin (the frames are not paced, so they pass as fast as they render).
    const std::vector<std::string> args = {"--headless", "--frames", "240", "--fixed-dt", "0.0166666666666667",
                                           "--data-dir", data.path().string(),
                                           "--set", "reporting.accessServer=" + server.base()};
    ASSERT_EQ(runPourtide(args), 0);
    ASSERT_EQ(server.count(), 1u);
    EXPECT_NE(server.bodies()[0].find("&access_type=install"), std::string::npos) << server.bodies()[0];
    // The stage tracker logs the first launch in the first frame, long before the SDK is up.
    std::vector<std::string> events;
    for (const auto& record : engine::EventJournal::readFile(data / engine::AppEventsLogName))
        events.push_back(record.value("event", ""));
    EXPECT_NE(std::find(events.begin(), events.end(), "Launch"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "try"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "clear"), events.end());

    ASSERT_EQ(runPourtide(args), 0);
    if (engine::Clock::nowUtc().isoDate() != day) GTEST_SKIP() << "UTC midnight passed between the runs";
    EXPECT_EQ(server.count(), 1u) << "the same UTC day: no second record";
}

} // namespace
