// The fluid settings asset: read from its file, bad files named with the field.
#include "fluid/FluidConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FluidConfigFile, valuesLoadIntoTheOneAsset) {
    engine::Application app;
    const TempDir dir;
    const std::string path = (dir / "fluid.json").string();
    // The key pressureItertaion is spelled as the struct's field is. Any other spelling would be
    // an unknown field, and the whole file would be refused.
    writeFile(path, R"({"simResolution": 128, "dyeResolution": 512, "pressureItertaion": 20,
                                          "splatRadius": 0.05, "densityDissipation": 1, "pressureSolver": "multigrid",
                                          "multigridCycles": 3, "multigridSmoothing": 1})");
    std::string error;
    ASSERT_TRUE(registerFluidConfig(path, error)) << error;
    const FluidConfig& config = FluidConfig::Instance();
    // The two resolutions differ, so values read into each other's fields would show.
    EXPECT_EQ(config.simResolution, 128);
    EXPECT_EQ(config.dyeResolution, 512);
    EXPECT_EQ(config.pressureItertaion, 20);
    EXPECT_FLOAT_EQ(config.splatRadius, 0.05f);
    EXPECT_FLOAT_EQ(config.velocityDissipation, 0.2f); // not in the file: the default
    EXPECT_EQ(config.vorticity, 30);
    EXPECT_EQ(config.pressureSolver, PressureSolver::MULTIGRID);
    EXPECT_EQ(config.multigridCycles, 3);
    EXPECT_EQ(config.multigridSmoothing, 1);
    // A freshly built object, not the registered one, so the multigrid choice loaded above cannot
    // reach it.
    EXPECT_EQ(FluidConfig().pressureSolver, PressureSolver::JACOBI); // without the file: the Jacobi passes
}

TEST(FluidConfigFile, badFilesNameTheFieldAndWhatWasExpected) {
    // text is the whole content of the file; expected is only a part of the message, which also
    // carries the path.
    struct Case {
        const char* text;
        const char* expected;
    };
    // The numbers sit close to the limits: 51 is one above 50, 9 one above 8, 0 one below 1. 2.5
    // lies within its range, so only the integer rule can refuse it. 4294967304 is 2^32 + 8, and
    // column 21 is the last digit of 1e400. In the last entry the key decodes to real control
    // characters, while the raw string expects them written out as escapes again.
    const Case cases[] = {
        {"[1, 2]", "must be a JSON object of fluid settings"},
        {"{\"simResolution\": 10", "not valid JSON"},
        {"{\"splatRadius\": 1e400}", "is not valid JSON: line 1, column 21: a number beyond the range of a double"},
        {"{\"simResolution\": 4294967304}", "\"simResolution\" must be an integer from 8 to 4096"}, // would wrap to 8
        {"{\"pressureItertaion\": 51}", "\"pressureItertaion\" must be an integer from 0 to 50"},
        {"{\"vorticity\": 2.5}", "\"vorticity\" must be an integer from 0 to 50"},
        {"{\"splatRadius\": -0.1}", "\"splatRadius\" must be a number from 0 to 1"},
        {"{\"velocityDissipation\": \"0.2\"}", "\"velocityDissipation\" must be a number from 0 to 1"},
        {"{\"dyeResolution\": 0}", "\"dyeResolution\" must be an integer from 8 to 4096"},
        {"{\"simResolutoin\": 64}", "unknown field \"simResolutoin\""},
        {"{\"pressureSolver\": \"sor\"}", "\"pressureSolver\" must be \"jacobi\" or \"multigrid\""},
        {"{\"pressureSolver\": 1}", "\"pressureSolver\" must be \"jacobi\" or \"multigrid\""},
        {"{\"multigridCycles\": 0}", "\"multigridCycles\" must be an integer from 1 to 8"},
        {"{\"multigridSmoothing\": 9}", "\"multigridSmoothing\" must be an integer from 1 to 8"},
        {"{\"density\\n\\u001b[2J\": 0}", R"(unknown field "density\n\u001b[2J")"}, // found by fuzzing: one line
    };
    engine::Application app;
    const TempDir dir;
    const std::string path = (dir / "fluid.json").string();
    // One Application and one path serve all the cases, each overwriting the file before it, so a
    // case must not depend on what an earlier one left.
    for (const Case& c : cases) {
        writeFile(path, c.text);
        std::string error;
        EXPECT_FALSE(registerFluidConfig(path, error)) << c.text;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // Checked after the whole loop: a refused file must not leave a half-filled asset behind, or
    // later lookups would find it.
    EXPECT_TRUE(engine::Resources::loadAll<FluidConfig>().empty());
    std::string error;
    // A path that exists but cannot be read as a file is a failure, unlike a missing file, which
    // is accepted with the defaults. The text in brackets is the system's own wording for this
    // error.
    EXPECT_FALSE(registerFluidConfig(dir.path().string(), error));
    EXPECT_NE(error.find("cannot be read (Is a directory)"), std::string::npos) << error;
}

TEST(FluidConfigFile, aMissingFileRunsOnTheDefaultsWithOneErrorLine) {
    engine::Application app;
    // The capture has to exist before the registration, which is what writes the line.
    engine::LogCapture log;
    std::string error;
    // Success is the point here: a missing file returns true and still registers an asset, so
    // Instance() below has something to return.
    ASSERT_TRUE(registerFluidConfig("/nonexistent/fluid.json", error)) << error;
    const FluidConfig& config = FluidConfig::Instance();
    const FluidConfig defaults;
    EXPECT_EQ(config.simResolution, defaults.simResolution);
    EXPECT_EQ(config.pressureItertaion, defaults.pressureItertaion);
    EXPECT_FLOAT_EQ(config.velocityDissipation, defaults.velocityDissipation);
    // An assertion that stops the test, because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.count("/nonexistent/fluid.json: not found; the fluid runs on its default settings"), 1);
}
