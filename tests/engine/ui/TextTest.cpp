/*
 * Builds labels under a canvas and checks how they are measured, wrapped, shrunk and turned into
 * quads. Measurements are asked of the label directly, right after a setter and with no frame run
 * in between. The drawing tests go through a UiBatch instead: begin, populate with a transform and
 * a pixel scale, then end, with the quads or vertices read as the result. All sizes rest on the
 * 48-unit font that the shared helper sets.
 */
#include "support/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatch.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

struct TextFixture : UiFixture {
    // The returned reference belongs to a game object under the canvas, so a test can make several
    // labels and compare them without owning any.
    Text& label(const char* s, glm::vec2 box) {
        auto& rt = RectTransform::create("Label", canvas);
        rt.setSizeDelta(box);
        auto& t = rt.gameObject().addComponent<Text>();
        t.setFontSize(48.0f);
        t.setText(s);
        return t;
    }
};

TEST_F(TextFixture, TheFaceIsFound) { ASSERT_NE(Font::regular(), nullptr); }

TEST_F(TextFixture, PreferredWidthGrowsWithTheTextAndWrappingBreaksAtSpaces) {
    Text& a = label("Mia", {2000, 100});
    Text& b = label("Mia Wallace", {2000, 100});
    EXPECT_GT(a.preferredWidth(), 40.0f);
    EXPECT_GT(b.preferredWidth(), a.preferredWidth() * 2.0f);
    EXPECT_EQ(b.lineCount(), 1);

    Text& wrapped = label("one two three four five six", {260, 600});
    EXPECT_GE(wrapped.lineCount(), 3);
    // Three lines are the least expected, so the height must pass 2.5 × 48 = 120, which two lines
    // of about the font size would not reach.
    EXPECT_GT(wrapped.preferredHeight(), 2.5f * 48.0f);
    wrapped.setWrap(false);
    EXPECT_EQ(wrapped.lineCount(), 1);
    // With wrapping off the box no longer splits anything, so the second line can come only from
    // the newline.
    wrapped.setText("line\nbreak");
    EXPECT_EQ(wrapped.lineCount(), 2);
}

TEST_F(TextFixture, ShrinkToFitKeepsAWideCounterOnOneLineInsideItsBoxAndNeverGrowsAShortOne) {
    Text& counter = label("1234567", {120, 100});
    ASSERT_GT(counter.lineCount(), 1) << "wrapping breaks a word too wide for its box";
    counter.setShrinkToFit(true);
    EXPECT_EQ(counter.lineCount(), 1);
    EXPECT_LT(counter.shownFontSize(), 48.0f);
    EXPECT_GT(counter.shownFontSize(), 48.0f * 0.5f) << "shrunk by the overflow, not to nothing";
    // A second label, in a box too wide to wrap, measures the same digits at the shrunk size. This
    // shows that the size really fits 120, not just that the counter reports one line.
    Text& measured = label("1234567", {2000, 100});
    measured.setFontSize(counter.shownFontSize());
    EXPECT_LE(measured.preferredWidth(), 120.0f);

    Text& two = label("12\n3456789", {120, 200});
    two.setShrinkToFit(true);
    EXPECT_EQ(two.lineCount(), 2) << "line breaks are kept";
    EXPECT_LT(two.shownFontSize(), 48.0f) << "the widest line sets the size";

    Text& shortOne = label("12", {120, 100});
    shortOne.setShrinkToFit(true);
    EXPECT_FLOAT_EQ(shortOne.shownFontSize(), 48.0f);
}

TEST_F(TextFixture, LettersAreRasterisedAtTheSizeTheyAreShown) {
    Text& t = label("Hi", {400, 100});
    UiBatch batch;
    // Draws first, then looks up the H at the rounded pixel size: 48 × 0.5 gives 24, and 48 × 1
    // gives 48. The lookup key has to follow the same rounding as the drawing to find the same
    // glyph.
    auto glyphHeight = [&](float pixelScale) {
        batch.begin({540, 960}, {540, 960});
        t.populate(batch, glm::mat4(1.0f), pixelScale);
        batch.end();
        return Font::regular()->glyph(U'H', static_cast<int>(std::lround(48.0f * pixelScale))).cell.height;
    };
    const int half = glyphHeight(0.5f), full = glyphHeight(1.0f);
    // Two letters, two quads. The batch has been filled twice by now, so the count also shows that
    // begin starts afresh.
    EXPECT_EQ(batch.quadCount(), 2);
    EXPECT_NEAR(full, 2 * half, 2) << "twice the screen scale, twice the pixels";
}

TEST_F(TextFixture, EveryAlignmentPutsLettersOnWholePixelsAtAnyScale) {
    // The box is no whole number of pixels wide or high at these scales, and the element sits
    // between pixels: letters must still land on the pixel grid, or they blur.
    Text& t = label("Order 42", {821, 97});
    UiBatch batch;
    for (float scale : {0.5f, 2.0f / 3.0f, 0.8437f})
        for (TextAnchor a : {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::MiddleRight, TextAnchor::LowerRight}) {
            t.setAlignment(a);
            // The translation is applied after the scale, so the fractions .3 and .6 reach the
            // window unscaled. At scale 0.5 the box is 410.5 by 48.5 pixels, which leaves every
            // anchor something to round.
            const glm::mat4 toWindow = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(500.3f, 700.6f, 0.0f)),
                                                  glm::vec3(scale, scale, 1.0f));
            batch.begin({2000, 2000}, {2000, 2000});
            t.populate(batch, toWindow, scale);
            ASSERT_FALSE(batch.pendingVertices().empty());
            for (const UiVertex& v : batch.pendingVertices()) {
                EXPECT_NEAR(v.position.x, std::round(v.position.x), 1e-3f) << "scale " << scale << ", anchor " << int(a);
                EXPECT_NEAR(v.position.y, std::round(v.position.y), 1e-3f) << "scale " << scale << ", anchor " << int(a);
            }
            batch.end();
        }
}

TEST_F(TextFixture, MalformedUtf8StillDraws) {
    // The bytes ff and fe never occur in valid UTF-8. The space after them also ends the hex
    // escape, which would otherwise take the e of "end" as another digit.
    Text& t = label("ok \xff\xfe end", {1000, 100});
    UiBatch batch;
    batch.begin({540, 960}, {540, 960});
    t.populate(batch, glm::mat4(1.0f), 0.5f);
    batch.end();
    // The five letters alone give five quads, so a sixth must come from the rest of the string:
    // bad bytes may not simply vanish or cut the text short.
    EXPECT_GE(batch.quadCount(), 6);
}

} // namespace
