// The game played end to end by its bot, as a separate process: the stage loop, the report, the
// progress kept across restarts and a kill -9, the wrap after the last stage, the milestones sent
// once per installation, the lootbox, and the real window under a virtual X server. The fluid
// runs small but for one stage at the shipped size.
#include "core/PrefKey.h"
#include "engine/platform/PrefsStore.h"
#include "support/PourtideProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The build's assets with a small fluid, so that a stage runs in a few seconds on two cores.
fs::path smallAssets(const TempDir& dir) {
    const fs::path assets = dir / "assets";
    fs::copy("assets", assets, fs::copy_options::recursive);
    nlohmann::json fluid = nlohmann::json::parse(std::ifstream(assets / "fluid.json"));
    fluid["simResolution"] = 64;
    fluid["dyeResolution"] = 128;
    std::ofstream(assets / "fluid.json") << fluid.dump();
    return assets;
}

std::vector<std::string> botRun(const TempDir& dir, const std::string& report, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--bot", "--fixed-dt", "0.0166667", "--seed", "7",
                                     "--assets", (dir / "assets").string(), "--data-dir", (dir / "data").string(),
                                     "--report", (dir / report).string(),
                                     "--set", "headless.width=270", "--set", "headless.height=480"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::vector<nlohmann::json> lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        // A line being written as the file is read (or as the writer is killed) is left out.
        if (auto parsed = nlohmann::json::parse(line, nullptr, false); !parsed.is_discarded()) out.push_back(std::move(parsed));
    return out;
}

int countEvents(const fs::path& file, const std::string& name) {
    int n = 0;
    for (const auto& line : lines(file)) n += line.value("event", "") == name;
    return n;
}

int storedInt(const TempDir& dir, const char* key, int fallback) {
    engine::PrefsStore prefs(dir / "data" / "prefs.sqlite");
    return prefs.getInt(key, fallback);
}

void storeInt(const TempDir& dir, const char* key, int value) {
    fs::create_directories(dir / "data");
    engine::PrefsStore prefs(dir / "data" / "prefs.sqlite");
    prefs.setInt(key, value);
}

int stageCount() { return static_cast<int>(nlohmann::json::parse(std::ifstream("assets/stages.json"))["stages"].size()); }

// The stars and the pay the rules give for a reported evaluation.
int starsFor(const nlohmann::json& line) {
    bool shares = true;
    for (double ratio : line["colorRatios"]) shares = shares && std::abs(ratio - 1.0) <= 0.4;
    return 1 + (shares ? 1 : 0) + (line["fillRatio"].get<double>() >= 60.0 ? 1 : 0);
}
int payFor(const nlohmann::json& line) {
    const int reward = 7 * line["stars"].get<int>() + 20;
    return line["vip"].get<bool>() ? static_cast<int>(reward * 1.5f) : reward;
}

TEST(GameBot, PlaysStagesByTheRulesAndASecondRunGoesOnWhereTheFirstStopped) {
    TempDir dir;
    smallAssets(dir);
    ASSERT_EQ(runPourtide(botRun(dir, "first.jsonl", {"--stages", "2"}), dir / "first.txt"), 0);
    const auto first = lines(dir / "first.jsonl");
    ASSERT_EQ(first.size(), 2u);
    int wallet = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const auto& line = first[i];
        SCOPED_TRACE(line.dump());
        for (const char* key : {"stage", "vip", "fillRatio", "colorRatios", "stars", "coins", "wallet", "lootbox", "boxOpened", "stick", "tank"})
            EXPECT_TRUE(line.contains(key)) << key;
        EXPECT_EQ(line["stage"], static_cast<int>(i) + 1);
        EXPECT_EQ(line["stars"], starsFor(line));
        EXPECT_EQ(line["coins"], payFor(line));
        wallet += line["coins"].get<int>();
        EXPECT_EQ(line["wallet"], wallet);
        EXPECT_EQ(line["lootbox"], 20 * (static_cast<int>(i) + 1));
        EXPECT_FALSE(line["boxOpened"]);
    }
    const fs::path events = dir / "data" / "app_events.jsonl";
    EXPECT_EQ(countEvents(events, "Launch"), 1);
    EXPECT_GE(countEvents(events, "try"), 2);
    EXPECT_GE(countEvents(events, "clear"), 2);

    ASSERT_EQ(runPourtide(botRun(dir, "second.jsonl", {"--stages", "1"}), dir / "second.txt"), 0);
    const auto second = lines(dir / "second.jsonl");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["stage"], 3);
    EXPECT_EQ(second[0]["wallet"].get<int>() - second[0]["coins"].get<int>(), wallet) << "the wallet carried over";
    EXPECT_EQ(second[0]["lootbox"], 60);
}

// Killed without warning at several moments of play, the game never comes back with less
// progress than it had reported or stored.
TEST(GameBot, ProgressStoredBeforeAKillNineIsThereAfterTheRestart) {
    TempDir dir;
    smallAssets(dir);
    int stage = 0, coins = 0, fill = 0;
    // Right after a stage was finished and reported, as the next one is scored, and after a
    // stage again.
    const bool afterAStage[] = {true, false, true};
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string report = "run" + std::to_string(run) + ".jsonl";
        const fs::path events = dir / "data" / "app_events.jsonl";
        const int clearsBefore = countEvents(events, "clear");
        const pid_t pid = spawnPourtide(botRun(dir, report, {}), dir / (report + ".txt"));
        ASSERT_GT(pid, 0);
        // The child plays on its own clock; the test only watches for the moment to kill it: a
        // stage reported, or a stage cleared (its results on screen, its coins and the advance
        // still to come).
        const auto momentCame = [&] {
            return afterAStage[run] ? !lines(dir / report).empty() : countEvents(events, "clear") > clearsBefore;
        };
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (!momentCame() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(momentCame()) << "the child never reached the moment";
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int storedStage = storedInt(dir, PrefKey::stage, 0);
        const int storedCoins = storedInt(dir, PrefKey::coinAmt, 0);
        const int storedFill = storedInt(dir, PrefKey::filled, 0);
        EXPECT_GE(storedStage, stage) << "the stage never goes back";
        EXPECT_GE(storedCoins, coins) << "no coins are lost";
        for (const auto& line : lines(dir / report)) {
            EXPECT_GE(storedStage, line["stage"].get<int>()) << "a finished stage stays finished";
            EXPECT_GE(storedCoins, line["wallet"].get<int>());
        }
        if (storedStage > stage) {
            EXPECT_NE(storedFill, fill) << "each finished stage moved the lootbox bar";
        }
        stage = storedStage;
        coins = storedCoins;
        fill = storedFill;
    }
    EXPECT_GT(stage, 0) << "some stage was finished in the runs";

    ASSERT_EQ(runPourtide(botRun(dir, "after.jsonl", {"--stages", "1"}), dir / "after.txt"), 0);
    const auto after = lines(dir / "after.jsonl");
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0]["stage"], stage + 1) << "the restart plays the stored stage";
    EXPECT_GE(after[0]["wallet"].get<int>() - after[0]["coins"].get<int>(), coins);
}

TEST(GameBot, TheLastStageLeadsToTheFirstAndEachMilestoneIsSentOncePerInstallation) {
    TempDir dir;
    smallAssets(dir);
    const fs::path milestones = dir / "data" / "attribution_events.jsonl";
    storeInt(dir, PrefKey::stage, 4); // the fifth stage: "KGS"
    ASSERT_EQ(runPourtide(botRun(dir, "fifth.jsonl", {"--stages", "1"}), dir / "fifth.txt"), 0);
    EXPECT_EQ(countEvents(milestones, "KGS"), 1);

    const int last = stageCount() - 1;
    storeInt(dir, PrefKey::stage, last);
    ASSERT_EQ(runPourtide(botRun(dir, "last.jsonl", {"--stages", "1"}), dir / "last.txt"), 0);
    const auto lastRun = lines(dir / "last.jsonl");
    ASSERT_EQ(lastRun.size(), 1u);
    EXPECT_EQ(lastRun[0]["stage"], last + 1);
    EXPECT_EQ(storedInt(dir, PrefKey::stage, -1), 0) << "after the last stage the first comes again";

    // A second pass over the fifth stage clears it again, but its milestone was sent.
    storeInt(dir, PrefKey::stage, 4);
    ASSERT_EQ(runPourtide(botRun(dir, "again.jsonl", {"--stages", "1"}), dir / "again.txt"), 0);
    EXPECT_EQ(countEvents(milestones, "KGS"), 1);
    EXPECT_EQ(lines(dir / "again.jsonl").at(0)["stage"], 5);
}

// At the shipped fluid the pour has to keep the colour in broad patches over the film the
// object takes: a skilled bot's first stage earns all three stars, a clumsy one's does not.
TEST(GameBot, AtTheShippedFluidASkilledPourEarnsThreeStarsAndAClumsyOneFewer) {
    const struct {
        const char* skill;
        bool threeStars;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("bot.skill=") + c.skill);
        TempDir dir;
        fs::copy("assets", dir / "assets", fs::copy_options::recursive);
        ASSERT_EQ(runPourtide(botRun(dir, "first.jsonl", {"--stages", "1", "--set", std::string("bot.skill=") + c.skill}),
                              dir / "first.txt"),
                  0);
        const auto first = lines(dir / "first.jsonl");
        ASSERT_EQ(first.size(), 1u);
        SCOPED_TRACE(first[0].dump());
        EXPECT_EQ(first[0]["stars"] == 3, c.threeStars);
        if (c.threeStars) {
            EXPECT_GE(first[0]["fillRatio"].get<double>(), 60.0);
        }
    }
}

// A skilled bot claims the new stick through its rewarded advert, which saves it; a clumsy one
// declines and sits through the interstitial. Either way play goes on to the next stage.
TEST(GameBot, AFullBarOpensTheBoxAndPlayGoesOnPastTheClaimOrTheDecline) {
    const struct {
        const char* skill;
        bool claims;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("bot.skill=") + c.skill);
        TempDir dir;
        smallAssets(dir);
        storeInt(dir, PrefKey::filled, 80);
        storeInt(dir, PrefKey::stage, 4); // the fifth stage: a VIP order, with the banner up under the box's buttons
        ASSERT_EQ(runPourtide(botRun(dir, "box.jsonl", {"--stages", "2", "--set", std::string("bot.skill=") + c.skill}),
                              dir / "box.txt"),
                  0);
        const auto box = lines(dir / "box.jsonl");
        ASSERT_EQ(box.size(), 2u);
        EXPECT_TRUE(box[0]["boxOpened"]);
        EXPECT_TRUE(box[0]["vip"]);
        EXPECT_EQ(box[0]["coins"], payFor(box[0]));
        EXPECT_EQ(box[0]["lootbox"], 0) << "an opened box starts the bar over";
        EXPECT_FALSE(box[1]["boxOpened"]);
        EXPECT_EQ(box[1]["lootbox"], 20);
        EXPECT_EQ(storedInt(dir, PrefKey::stickIndex, -1) != -1, c.claims) << "only a claim saves the new stick";
    }
}

// The real window on a virtual X server: it opens, the bot plays a stage, the window's last
// frame is written, and the program exits cleanly.
TEST(GameWindow, OpensUnderAVirtualDisplayPlaysAStageAndTakesAScreenshot) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
    TempDir dir;
    smallAssets(dir);
    std::vector<std::string> args = botRun(dir, "window.jsonl", {"--stages", "1", "--screenshot", (dir / "window.png").string()});
    args.erase(args.begin()); // not --headless
    args.insert(args.begin(), {"xvfb-run", "-a", "-s", "-screen 0 720x1280x24", "env", "SDL_AUDIODRIVER=dummy", "./pourtide"});
    ASSERT_EQ(runProgram(args, dir / "window.txt"), 0);
    EXPECT_EQ(lines(dir / "window.jsonl").size(), 1u);
    EXPECT_GT(fs::file_size(dir / "window.png"), 1000u);
}

} // namespace
