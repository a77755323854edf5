// The simulated app-events, attribution and remote-configuration services, and their
// installation from the settings.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/sdk/DesktopSdks.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAppEvents.h"
#include "engine/sdk/SimulatedAttribution.h"
#include "engine/sdk/SimulatedRemoteConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace engine;

namespace {

// Each test installs one simulated service, or the whole desktop set, then checks what it answers
// and what it leaves on disk. App events and attribution write their records to journal files in a
// temporary folder, which EventJournal::readFile turns back into JSON, while remote configuration
// reads a file that the test writes. Answers that depend on time arrive as the application is
// stepped, and the step is a power of two so that a deadline falls exactly on a frame.
constexpr double dt = 1.0 / 64.0;

struct ServicesFixture : ::testing::Test {
    Application app;
    TempDir dir;
    // The frame count is rounded to the nearest whole number, so seconds(0.5 - dt) runs 31 frames
    // and stops one short of the half second.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) app.frame(dt);
    }
};

TEST_F(ServicesFixture, AppEventsAreDroppedBeforeInitialisationThenWrittenAsJsonLines) {
    auto& sdk = SimulatedAppEvents::install({.logFile = dir / "events.jsonl", .initDelay = 0.5});
    int completions = 0;
    // This event precedes initialisation and is lost rather than queued; the file read below holds
    // three lines, none of them this one.
    sdk.logAppEvent("early", std::nullopt, {});
    sdk.initialize([&] { ++completions; });
    seconds(0.5 - dt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sdk.isInitialized());
    seconds(dt);
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(sdk.isInitialized());
    sdk.initialize([&] { completions += 10; }); // a late caller is answered too, never inside the call
    EXPECT_EQ(completions, 1);
    seconds(dt);
    EXPECT_EQ(completions, 11);

    sdk.activateApp();
    sdk.logAppEvent("try", std::nullopt, {{"stage", 0}, {"remote_id", std::string("default")}});
    sdk.logAppEvent("purchase", 1.5f, {});
    // No frame passes between logging and reading, so each event must have reached the file by the
    // time its call returns.
    const auto lines = EventJournal::readFile(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "fb_mobile_activate_app");
    EXPECT_EQ(lines[1]["event"], "try");
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"stage", 0}, {"remote_id", "default"}}));
    // An event without a sum leaves the field out instead of writing null or zero.
    EXPECT_FALSE(lines[1].contains("valueToSum"));
    // 1.5 is exact both as a float and as a double, so it can be compared without a tolerance.
    EXPECT_EQ(lines[2]["valueToSum"], 1.5);
    // The time is the real clock's, so only the length of its format, 20 characters, can be
    // checked.
    EXPECT_EQ(lines[2]["time"].get<std::string>().size(), std::string("2024-01-31T10:15:00Z").size());
    EXPECT_EQ(sdk.journal().eventNames(), (std::vector<std::string>{"fb_mobile_activate_app", "try", "purchase"}));
}

TEST_F(ServicesFixture, AJournalsBadLinesAreSkippedWithTheFileAndLineNamed) {
    // A record cut short by a kill, one nested past the caps, a number beyond a double, a blank line.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // Line by line: 1 is good, 2 is cut short, 3 is the deep nesting, 4 the huge number, 5 is
    // blank and 6 is good. The good line after the bad ones shows that reading goes on to the end.
    writeFile(dir / "cut.jsonl", "{\"event\":\"Launch\"}\n{\"event\":\"tr\n" + deep + "\n{\"n\":1e400}\n\n{\"event\":\"clear\"}\n");
    // The capture has to exist before the file is read, or the messages would be missed.
    LogCapture log;
    const auto lines = EventJournal::readFile(dir / "cut.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Launch");
    EXPECT_EQ(lines[1]["event"], "clear");
    // Three messages for four skipped lines: the blank one is passed over in silence.
    ASSERT_EQ(log.lines().size(), 3u);
    for (const char* where : {"cut.jsonl line 2: is not valid JSON", "cut.jsonl line 3: ", "cut.jsonl line 4: is not valid JSON"})
        EXPECT_EQ(log.count(where), 1) << where;
    // A missing file reads as an empty journal, not as an error.
    EXPECT_TRUE(EventJournal::readFile(dir / "none.jsonl").empty());
}

TEST_F(ServicesFixture, AFailedInitialisationStillCallsBackAndTheAppLinkAnswersLater) {
    auto& failing = SimulatedAppEvents::install({.initDelay = 0.0, .initFails = true});
    bool called = false;
    // The callback says only that the attempt is over; a caller has to ask isInitialized to learn
    // whether it succeeded.
    failing.initialize([&] { called = true; });
    seconds(dt);
    EXPECT_TRUE(called);
    EXPECT_FALSE(failing.isInitialized());

    auto& sdk = SimulatedAppEvents::install({.deferredAppLink = "https://example.test/promo", .appLinkDelay = 1.0});
    std::vector<std::string> answers;
    // The link is fetched on a fresh instance that was not initialised, and the answer still comes
    // after its own delay of one second.
    sdk.fetchDeferredAppLink([&](const AppLinkResult& r) { answers.push_back(r.targetUrl); });
    seconds(1.0 - dt);
    EXPECT_TRUE(answers.empty());
    seconds(dt);
    EXPECT_EQ(answers, std::vector<std::string>{"https://example.test/promo"});
}

TEST_F(ServicesFixture, AttributionRecordsItsEventsButNeverTheKeyOrTheUser) {
    auto& sdk = SimulatedAttribution::install({dir / "attribution.jsonl"});
    // Sent before initialize, so it isn't recorded: the journal below begins with the init line.
    sdk.sendRichEvent("before", {});
    sdk.setCustomerUserId("0123456789abcdef0123456789abcdef");
    sdk.setDevKey("SecretDevKey0123456789");
    sdk.setIsDebug(true);
    sdk.setAppId("com.brisklane.pourtide");
    sdk.initialize("SecretDevKey0123456789", "AppsFlyerTrackerCallbacks");
    sdk.sendRichEvent("KGS", {});
    // The list keeps the names of the set-up calls in order, without their arguments, and leaves
    // out the events sent.
    EXPECT_EQ(sdk.calls(), (std::vector<std::string>{"setCustomerUserId", "setDevKey", "setIsDebug", "setAppId", "initialize"}));
    EXPECT_TRUE(sdk.devKeyIs("SecretDevKey0123456789"));
    EXPECT_EQ(sdk.callbackObjectName(), "AppsFlyerTrackerCallbacks");

    const std::string file = readFile(dir / "attribution.jsonl");
    // The search runs over the raw text, so the key would be found in whatever field it had ended
    // up.
    EXPECT_EQ(file.find("SecretDevKey"), std::string::npos);
    EXPECT_EQ(file.find("0123456789abcdef"), std::string::npos);
    const auto lines = EventJournal::readFile(dir / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "init");
    // The app id and debug flag set earlier are written as part of the init record, not as lines
    // of their own.
    EXPECT_EQ(lines[0]["app_id"], "com.brisklane.pourtide");
    EXPECT_EQ(lines[0]["debug"], true);
    EXPECT_EQ(lines[1]["event"], "KGS");
    EXPECT_EQ(lines[1]["values"], nlohmann::json::object());
}

TEST_F(ServicesFixture, RemoteConfigurationServesTheFetchedFileAndReportsEachFetch) {
    std::vector<std::tuple<bool, bool, int>> fetches;
    // In manual mode a fetch is answered inside the call, so this test steps no frames at all.
    auto& remote = SimulatedRemoteConfig::install({.file = dir / "remote.json", .manual = true});
    remote.fetchCompleted.subscribe([&](bool server, bool changed, int code) { fetches.emplace_back(server, changed, code); });
    EXPECT_EQ(remote.getString("Remote_ID", "default"), "default");

    remote.fetch(); // no file yet
    writeFile(dir / "remote.json", R"({"Remote_ID": "spring", "level": 3})");
    remote.fetch();
    // The file is unchanged since the last fetch, so this one succeeds but reports that nothing
    // changed.
    remote.fetch();
    EXPECT_EQ(remote.getString("Remote_ID", "default"), "spring");
    // The file holds the number 3, and getString hands it over as text.
    EXPECT_EQ(remote.getString("level", ""), "3");
    writeFile(dir / "remote.json", "[1, 2");
    remote.fetch();
    // A value nested 100,000 deep would be turned back into text recursively: refused unread.
    writeFile(dir / "remote.json", R"({"Remote_ID": "deep", "x": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}");
    remote.fetch();
    EXPECT_EQ(remote.getString("Remote_ID", "default"), "spring") << "a bad answer keeps the last values";
    // The five entries follow the five fetches: no file, new values, the same values again, broken
    // JSON, and nesting too deep. Both bad files count as server errors, with nothing changed.
    EXPECT_EQ(fetches, (std::vector<std::tuple<bool, bool, int>>{{false, false, 404},
                                                                 {true, true, 200},
                                                                 {true, false, 200},
                                                                 {false, false, 500},
                                                                 {false, false, 500}}));
}

TEST_F(ServicesFixture, DesktopInstallationFollowsTheSimSettings) {
    Settings settings;
    settings.set("sim.ads.loadDelay", "1");
    settings.set("sim.ads.fillRate", "0");
    settings.set("sim.remoteConfig.file", "remote.json");
    settings.set("sim.remoteConfig.fetchDelay", "0");
    // The file is written before the installation because the test itself doesn't call fetch; the
    // value read further down comes from the fetch that installing sets off.
    writeFile(dir / "remote.json", R"({"Remote_ID": "from-file"})");
    // The relative file name in the settings is resolved against the folder passed here, and the
    // event log is written there too.
    installDesktopSdks(settings, dir.path());

    auto* ads = SimulatedAdMediation::current();
    ASSERT_NE(ads, nullptr);
    std::vector<int> failures;
    ads->interstitial.loadFailed.subscribe([&](const std::string&, int code) { failures.push_back(code); });
    ads->loadInterstitial("i");
    seconds(1.0 - dt);
    EXPECT_TRUE(failures.empty());
    seconds(dt);
    // A fill rate of 0 makes the load fail for certain, and the 1 s delay from the settings
    // decides when.
    EXPECT_EQ(failures, std::vector<int>{AdErrorCode::NoFill});
    EXPECT_EQ(RemoteConfig::instance().getString("Remote_ID", "default"), "from-file");

    bool initialised = false;
    AppEvents::instance().initialize([&] { initialised = true; });
    // Half a second has to cover the initialisation delay, which these settings leave at its
    // default.
    seconds(0.5);
    ASSERT_TRUE(initialised);
    AppEvents::instance().logAppEvent("Launch", std::nullopt, {});
    EXPECT_EQ(EventJournal::readFile(dir / AppEventsLogName).size(), 1u);
}

} // namespace
