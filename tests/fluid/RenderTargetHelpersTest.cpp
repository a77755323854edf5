// The solver's render-target helpers and settings asset.
#include "FluidFixture.h"
#include "fluid/FluidSimUtility.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using engine::Color;
using engine::RenderTextureFormat;

using RenderTargetHelpers = GLTest;

TEST_F(RenderTargetHelpers, aNewPairIsSquareBlackAndStartsOnItsSecondTarget) {
    auto pair = FluidSimUtility::createDoubleBufferedRenderTexture(16, 8, RenderTextureFormat::RGBAHalf, "density");
    EXPECT_EQ(pair->get(), pair->rt1);
    pair->swap();
    EXPECT_EQ(pair->get(), pair->rt0);
    for (const auto& rt : {pair->rt0, pair->rt1}) {
        EXPECT_EQ(rt->width(), 16);
        EXPECT_EQ(rt->height(), 16);
        EXPECT_TRUE(rt->isCreated());
        EXPECT_EQ(maxAbs(*testgl::readBack(*rt)), 0.0f); // all four channels 0
    }
    EXPECT_EQ(pair->rt0->name(), "density_0");
    EXPECT_EQ(pair->rt1->name(), "density_1");
    EXPECT_EQ(pair->width(), 16);
}

TEST_F(RenderTargetHelpers, clearingAPairBlackensBothAndFlipsTheCurrentOne) {
    auto white = std::make_shared<engine::Texture2D>(2, 2);
    white->fill(Color::white());
    white->apply();
    auto pair = FluidSimUtility::createDoubleBufferedRenderTexture(8, 8, RenderTextureFormat::RGBAHalf, "d", white);
    EXPECT_FLOAT_EQ(testgl::readBack(*pair->rt0)->getPixel(3, 3).a, 1.0f);
    const auto before = pair->get();
    FluidSimUtility::clearRenderTexture(*pair);
    EXPECT_NE(pair->get(), before);
    EXPECT_EQ(maxAbs(*testgl::readBack(*pair->rt0)), 0.0f);
    EXPECT_EQ(maxAbs(*testgl::readBack(*pair->rt1)), 0.0f);

    FluidSimUtility::clearRenderTexture(*pair, white);
    EXPECT_EQ(pair->get(), before);
    EXPECT_EQ(testgl::readBack(*pair->rt0)->getPixel(0, 7), Color::white());
    EXPECT_EQ(testgl::readBack(*pair->rt1)->getPixel(7, 0), Color::white());
}

TEST_F(RenderTargetHelpers, singleTargetsAreClampedBilinearAndNamed) {
    auto rt = FluidSimUtility::createRenderTexture(4, 2, RenderTextureFormat::RGHalf, "velocity", nullptr);
    EXPECT_EQ(rt->name(), "velocity");
    EXPECT_EQ(rt->wrapMode(), engine::WrapMode::Clamp);
    EXPECT_EQ(rt->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_FALSE(rt->hasDepthBuffer());
    EXPECT_EQ(rt->width(), 4);
    EXPECT_EQ(rt->height(), 2);
    engine::Graphics::clear(*rt, {1, 1, 1, 1});
    FluidSimUtility::clearRenderTexture(*rt);
    EXPECT_EQ(testgl::readBack(*rt)->getPixel(1, 1), (Color{0, 0, 0, 1})); // R and G cleared; RG has no B, A
}

TEST(FluidSimUtilityRanges, stretchMapsZeroOneToMinusOneOneAndBack) {
    EXPECT_EQ(FluidSimUtility::strechtToFullRange({0.0f, 1.0f}), glm::vec2(-1.0f, 1.0f));
    EXPECT_EQ(FluidSimUtility::strechtToFullRange({0.25f, 0.5f}), glm::vec2(-0.5f, 0.0f));
    EXPECT_EQ(FluidSimUtility::strechtToLimitedRange({-0.5f, 0.0f}), glm::vec2(0.25f, 0.5f));
}

namespace {

std::string writeTemp(const std::string& text) {
    const std::string path = (std::filesystem::temp_directory_path() / "pourtide-fluid-test.json").string();
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(FluidConfigFile, valuesLoadIntoTheOneAsset) {
    engine::Application app;
    const std::string path = writeTemp(R"({"simResolution": 128, "dyeResolution": 512, "pressureItertaion": 20,
                                          "splatRadius": 0.05, "densityDissipation": 1})");
    std::string error;
    ASSERT_TRUE(registerFluidConfig(path, error)) << error;
    const FluidConfig& config = FluidConfig::Instance();
    EXPECT_EQ(config.simResolution, 128);
    EXPECT_EQ(config.dyeResolution, 512);
    EXPECT_EQ(config.pressureItertaion, 20);
    EXPECT_FLOAT_EQ(config.splatRadius, 0.05f);
    EXPECT_FLOAT_EQ(config.velocityDissipation, 0.2f); // not in the file: the default
    EXPECT_EQ(config.vorticity, 30);
    std::remove(path.c_str());
}

TEST(FluidConfigFile, badFilesNameTheFieldAndWhatWasExpected) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"[1, 2]", "must be a JSON object of fluid settings"},
        {"{\"simResolution\": 10", "not valid JSON"},
        {"{\"simResolution\": 4294967304}", "\"simResolution\" must be an integer from 8 to 4096"}, // would wrap to 8
        {"{\"pressureItertaion\": 51}", "\"pressureItertaion\" must be an integer from 0 to 50"},
        {"{\"vorticity\": 2.5}", "\"vorticity\" must be an integer from 0 to 50"},
        {"{\"splatRadius\": -0.1}", "\"splatRadius\" must be a number from 0 to 1"},
        {"{\"velocityDissipation\": \"0.2\"}", "\"velocityDissipation\" must be a number from 0 to 1"},
        {"{\"dyeResolution\": 0}", "\"dyeResolution\" must be an integer from 8 to 4096"},
        {"{\"simResolutoin\": 64}", "unknown field \"simResolutoin\""},
    };
    engine::Application app;
    for (const Case& c : cases) {
        const std::string path = writeTemp(c.text);
        std::string error;
        EXPECT_FALSE(registerFluidConfig(path, error)) << c.text;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        std::remove(path.c_str());
    }
    EXPECT_TRUE(engine::Resources::loadAll<FluidConfig>().empty());
    std::string error;
    EXPECT_FALSE(registerFluidConfig("/nonexistent/fluid.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}
