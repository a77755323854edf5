// The game itself, headless, against a loopback access server: one record on the first run of
// the day and "Launch" in the app-events log of its data directory; nothing on a second run.
#include "AccessServer.h"

#include "engine/platform/Clock.h"
#include "support/TempDir.h"
#include "engine/sdk/DesktopSdks.h"
#include "engine/sdk/EventJournal.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the built game (tests run in the build directory) and returns its exit code.
int runPourtide(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"./pourtide"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PourtideAccess, TheHeadlessGamePostsOneRecordADayAndLogsLaunch) {
    AccessServer server;
    TempDir data;
    const std::string day = engine::Clock::nowUtc().isoDate();
    // Paced frames (no fixed delta): about three seconds of real time at the game's 120 fps.
    const std::vector<std::string> args = {"--headless", "--frames", "400", "--data-dir", data.path().string(),
                                           "--set", "reporting.accessServer=" + server.base()};
    ASSERT_EQ(runPourtide(args), 0);
    ASSERT_EQ(server.count(), 1u);
    EXPECT_NE(server.bodies()[0].find("&access_type=install"), std::string::npos) << server.bodies()[0];
    bool launched = false;
    for (const auto& record : engine::EventJournal::readFile(data / engine::AppEventsLogName))
        launched = launched || record.value("event", "") == "Launch";
    EXPECT_TRUE(launched);

    ASSERT_EQ(runPourtide(args), 0);
    if (engine::Clock::nowUtc().isoDate() != day) GTEST_SKIP() << "UTC midnight passed between the runs";
    EXPECT_EQ(server.count(), 1u) << "the same UTC day: no second record";
}

} // namespace
