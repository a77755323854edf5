// The solver's render-target helpers.
#include "FluidFixture.h"
#include "fluid/FluidSimUtility.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::RenderTextureFormat;

using RenderTargetHelpers = GLTest;

// A request of 16 by 8 comes back as 16 by 16 for both targets. get() answers rt1 before the first
// swap and rt0 after it, so code must ask the pair which target is current and not assume rt0.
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
    // Starting from white gives the first clear something to remove; a pair made without a texture
    // is black already and would pass even if nothing were cleared.
    auto pair = FluidSimUtility::createDoubleBufferedRenderTexture(8, 8, RenderTextureFormat::RGBAHalf, "d", white);
    EXPECT_FLOAT_EQ(testgl::readBack(*pair->rt0)->getPixel(3, 3).a, 1.0f);
    const auto before = pair->get();
    FluidSimUtility::clearRenderTexture(*pair);
    EXPECT_NE(pair->get(), before);
    EXPECT_EQ(maxAbs(*testgl::readBack(*pair->rt0)), 0.0f);
    EXPECT_EQ(maxAbs(*testgl::readBack(*pair->rt1)), 0.0f);

    // Clearing with a texture fills both targets with it and flips once more, so two clears lead
    // back to the target held in `before`. The pixels read are opposite corners.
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
    // Filled with ones first, so that the zeros read below can only come from the clear.
    engine::Graphics::clear(*rt, {1, 1, 1, 1});
    FluidSimUtility::clearRenderTexture(*rt);
    EXPECT_EQ(testgl::readBack(*rt)->getPixel(1, 1), (Color{0, 0, 0, 1})); // R and G cleared; RG has no B, A
}

// The two mappings are inverses: 2x - 1 takes 0.25 to -0.5 and 0.5 to 0, and (x + 1) / 2 takes
// them back. These values are exact in binary, so plain equality is enough.
TEST(FluidSimUtilityRanges, stretchMapsZeroOneToMinusOneOneAndBack) {
    EXPECT_EQ(FluidSimUtility::strechtToFullRange({0.0f, 1.0f}), glm::vec2(-1.0f, 1.0f));
    EXPECT_EQ(FluidSimUtility::strechtToFullRange({0.25f, 0.5f}), glm::vec2(-0.5f, 0.0f));
    EXPECT_EQ(FluidSimUtility::strechtToLimitedRange({-0.5f, 0.0f}), glm::vec2(0.25f, 0.5f));
}
