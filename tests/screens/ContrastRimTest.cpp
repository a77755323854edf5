/*
 * Checks the thin edge that keeps a colour swatch visible against its background. The first test
 * treats the choice of rim colour as a plain function and compares lightness for pale, mid and
 * dark colours. The second puts a rim on a live swatch, changes the swatch's colour and expects
 * the rim to catch up once frames have run.
 */
#include "support/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiKit.h"
#include "screens/ContrastRim.h"

using namespace engine;

namespace {

// The weights add up to 1, so white gives 1 and black 0, with green counting most.
float lightness(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

TEST(ContrastRim, PaleAndDarkColoursGetARimThatStandsOffTheirGround) {
    struct Case {
        const char* name;
        Color colour;
        bool rimmed;
    };
    const Case cases[] = {
        {"white", Color(1.0f, 1.0f, 1.0f), true},
        {"cream", Color(0.98f, 0.94f, 0.82f), true},
        {"pale mint", Color(0.78f, 0.95f, 0.86f), true},
        {"coral red", Color(0.91f, 0.33f, 0.38f), false},
        {"teal", Color(0.08f, 0.68f, 0.64f), false},
        {"near black", Color(0.08f, 0.08f, 0.10f), true},
    };
    for (const Case& c : cases) {
        const Color rim = ContrastRim::rimColorFor(c.colour);
        if (!c.rimmed) {
            EXPECT_EQ(rim.a, 0.0f) << c.name << ": a mid colour stands out by itself";
            continue;
        }
        EXPECT_GT(rim.a, 0.9f) << c.name;
        // Darker than a pale colour, lighter than a dark one, by a step the eye sees.
        EXPECT_GT(std::abs(lightness(rim) - lightness(c.colour)), 0.15f) << c.name;
        // Ties the direction to the colour: cream has a lightness of about 0.94 and needs a darker
        // rim, near black has about 0.08 and needs a lighter one.
        EXPECT_EQ(lightness(rim) < lightness(c.colour), lightness(c.colour) > 0.5f) << c.name;
    }
    EXPECT_NEAR(ContrastRim::rimColorFor(Color(1.0f, 1.0f, 1.0f, 0.5f)).a, 0.5f, 1e-6f) << "it fades with its swatch";
}

TEST_F(UiFixture, ARimFollowsTheColourItsSwatchIsGiven) {
    Image& swatch = UiKit::panel(*canvas, "Swatch", {112, 112}, Color(0.91f, 0.33f, 0.38f), 56);
    ContrastRim& rim = ContrastRim::add(swatch, 5.0f, 56);
    auto* rimImage = rim.gameObject().getComponent<Image>();
    ASSERT_NE(rimImage, nullptr);
    EXPECT_EQ(rimImage->color().a, 0.0f);
    swatch.setColor(Color::white()); // the next stage's order
    frames();
    EXPECT_EQ(rimImage->color(), ContrastRim::rimColorFor(Color::white()));
    EXPECT_EQ(rim.transform().parent(), &swatch.transform()) << "drawn over the swatch's edge";
    // The rim lies over the swatch, so it must let taps through.
    EXPECT_FALSE(rimImage->raycastTarget());
}

} // namespace
