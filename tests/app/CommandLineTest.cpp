// The `pourtide` command's options: what a good line sets, and one clear error per bad one.
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// Single-valued options are given once, while --config and --set are given twice, because those
// two collect into lists. The lists must keep the order of the line: a.json before b.json, x=1
// before y=2.
TEST(CommandLineTest, AGoodLineSetsEveryOptionInOrder) {
    std::string error;
    const auto cl = parseCommandLine({"--headless", "--frames", "12", "--fixed-dt", "0.02", "--seed", "7",
                                      "--data-dir", "d", "--config", "a.json", "--config", "b.json",
                                      "--set", "x=1", "--set", "y=2", "--screenshot", "s.png", "--scene", "game"},
                                     error);
    // Must stop here on failure: the checks below dereference the result, which is empty when the
    // line is refused.
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 12);
    EXPECT_DOUBLE_EQ(cl->fixedDt, 0.02);
    EXPECT_EQ(cl->seed, 7u);
    EXPECT_EQ(cl->dataDir, "d");
    EXPECT_EQ(cl->configFiles, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(cl->overrides, (std::vector<std::string>{"x=1", "y=2"}));
    EXPECT_EQ(cl->screenshot, "s.png");
    EXPECT_EQ(cl->scene, "game");
}

TEST(CommandLineTest, ABadOptionIsRefusedWithOneLineNamingIt) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    };
    // Each expected text is a part of the error, not necessarily the whole of it. "3x" catches a
    // parser that stops at the first non-digit and accepts 3. "nan" needs its own row because
    // comparisons with NaN are false, so a check that only rejects values at or below 0 or above 1
    // would let it through. 4294967295 is the largest 32-bit unsigned value.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of frames above 0, not \"0\""},
        {{"--frames", "3x"}, "not \"3x\""},
        {{"--fixed-dt", "nan"}, "--fixed-dt takes seconds per frame above 0 and at most 1"},
        {{"--fixed-dt", "2"}, "--fixed-dt takes seconds per frame above 0 and at most 1"},
        {{"--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295"},
        {{"--scene", "nowhere"}, "there is no scene \"nowhere\" (scenes: game"},
        {{"--fly"}, "unknown option \"--fly\""},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseCommandLine(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A key the help tells the player to --set must be one the shipped settings hold, or the run warns
// that nothing may read it.
TEST(CommandLineTest, EveryKeyTheHelpOffersToSetIsAShippedSetting) {
    engine::Settings shipped;
    ASSERT_FALSE(shipped.loadFile(std::filesystem::path(POURTIDE_SOURCE_DIR) / "assets" / "settings.json"));
    const std::string help = commandLineHelp();
    // Captures the key between "--set " and "=", so a help line with "--set bot.skill=1" would
    // give bot.skill. The key must start with a small letter, which leaves out placeholders such
    // as KEY=VALUE.
    const std::regex offered(R"(--set ([a-z][a-zA-Z0-9_.]*)=)");
    int keys = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), offered); it != std::sregex_iterator(); ++it, ++keys) {
        const std::string key = (*it)[1];
        // A new capture per key, so the count below covers this override's messages alone.
        engine::LogCapture log;
        ASSERT_FALSE(shipped.applyOverride(key + "=1"));
        EXPECT_EQ(log.count(key), 0) << key;
    }
    // Without this, a help text the pattern no longer matches would pass with no key checked.
    EXPECT_GT(keys, 0) << "the help offers --set keys";
}

} // namespace
