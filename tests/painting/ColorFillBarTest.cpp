// The pour-time bar: segments take the time poured on their colour and are laid out in step
// order, a frame late, as shares of the bar's width.
#include "StageUiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "painting/ColorFill.h"
#include "painting/ColorFillUIManager.h"

using namespace engine;

namespace {

// Credits one frame of pouring to `color` every frame it is set, as the pour recorder does.
class Pourer : public Component {
public:
    // The bar is borrowed, not owned, and has to outlive this component; the fixture puts both on
    // the same object.
    explicit Pourer(ColorFillUIManager& bar) : bar_(&bar) {}
    // Empty means nothing is being poured, and update then credits no time.
    std::optional<Color> color;

protected:
    void update() override {
        if (color) bar_->addTimeOnColor(*color);
    }

private:
    ColorFillUIManager* bar_;
};

// Builds a bar 900 units wide on the fixture's canvas, with a Pourer beside it. Tests add a stage,
// play it, start the width calculation and pour, then compare the time and goal kept in a slot
// with the rectangle shown on screen.
struct ColorFillBar : StageUiFixture {
    static constexpr float WIDTH = 900.0f;
    ColorFillUIManager* bar = nullptr;
    Pourer* pourer = nullptr;

    ColorFillBar() {
        auto& root = RectTransform::create("ColorFillBar", canvas);
        auto& mask = RectTransform::create("RootMask", &root);
        mask.setSizeDelta({WIDTH, ColorFill::SEGMENT_HEIGHT});
        // The bar calls this factory for its segments. Anchors and pivot sit at the left edge, so
        // a segment's anchored x is its distance from the bar's left end and its sizeDelta.x is
        // its full width.
        bar = &root.gameObject().addComponent<ColorFillUIManager>([](Transform* parent) -> GameObject& {
            auto& rt = RectTransform::create("ColorFill", parent);
            rt.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rt.setPivot({0.0f, 0.5f});
            auto& image = rt.gameObject().addComponent<Image>();
            rt.gameObject().addComponent<ColorFill>(rt, image);
            return rt.gameObject();
        });
        pourer = &root.gameObject().addComponent<Pourer>(*bar);
        frames(); // the bar takes its width before its first frame
    }

    void pour(const Color& color, float seconds) {
        pourer->color = color;
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't
        // lose one: 0.25 s gives 15 frames of 1/60 s.
        frames(static_cast<int>(seconds * 60.0f + 0.5f));
        // Without the reset, the frames run later to let the layout show would go on adding time
        // to this colour.
        pourer->color.reset();
    }
    // at() throws for a slot that doesn't exist; a negative k turns into a huge index and throws
    // too.
    const ColorFill& slot(int k) const { return *bar->colorFills().at(static_cast<std::size_t>(k)); }
    glm::vec2 shown(int k) const {
        // The cast holds because the factory creates each slot through RectTransform::create.
        return static_cast<RectTransform&>(slot(k).transform()).anchoredPosition();
    }
    float shownWidth(int k) const { return static_cast<RectTransform&>(slot(k).transform()).sizeDelta().x; }
};

TEST_F(ColorFillBar, SegmentsGrowAsSharesOfThePourInStepOrder) {
    addStage({{RED, 1}, {BLUE, 1}}, {0, 1});
    playStage(0);
    bar->startCalculatingWidth();
    EXPECT_FLOAT_EQ(bar->totalWidth(), WIDTH);
    frames(10);
    // With a total of zero there are no shares to take, and the width has to stay at 0.
    EXPECT_EQ(shownWidth(0), 0.0f) << "nothing poured, nothing laid out";

    pour(RED, 3.0f);
    EXPECT_NEAR(slot(0).timeSpent, 3.0f, 1e-3f);
    EXPECT_FLOAT_EQ(slot(0).goalWidth, WIDTH);
    frames();
    EXPECT_FLOAT_EQ(shownWidth(0), WIDTH) << "the layout shows on the next frame";

    // Blue belongs to step 1, and its slot gets no width until that step is reached.
    manager().proceedStep();
    pour(BLUE, 1.0f);
    frames();
    // Red has 3 s of the 4 s poured and blue 1 s, so they take 675 and 225 of the 900 units, and
    // blue begins at x = 675 where red ends.
    EXPECT_NEAR(shownWidth(0), WIDTH * 0.75f, 0.5f);
    EXPECT_NEAR(shownWidth(1), WIDTH * 0.25f, 0.5f);
    EXPECT_NEAR(shown(1).x, WIDTH * 0.75f, 0.5f);
    EXPECT_EQ(shown(0).x, 0.0f);

    bar->stopCalculatingWidth();
    pour(BLUE, 1.0f);
    frames();
    // Blue now has 2 s of 5 s, which would be 360 units if the layout were still running.
    EXPECT_NEAR(shownWidth(1), WIDTH * 0.25f, 0.5f) << "a stopped bar keeps its layout";
    EXPECT_NEAR(slot(1).timeSpent, 2.0f, 1e-3f) << "and still takes time, for the scoring";
}

TEST_F(ColorFillBar, ASlotIsLaidOutOnlyOnceItsStepIsReached) {
    addStage({{RED, 1}, {BLUE, 1}}, {1, 0}); // blue (slot 1) is poured first
    playStage(0);
    bar->startCalculatingWidth();
    pour(BLUE, 1.0f);
    frames();
    EXPECT_NEAR(slot(1).timeSpent, 1.0f, 1e-3f);
    EXPECT_EQ(shownWidth(0), 0.0f);
    EXPECT_EQ(shownWidth(1), 0.0f) << "slot 1 waits for step 1";

    manager().proceedStep();
    // Two frames: one for the new goal to be worked out, one for it to show.
    frames(2);
    // Red has no time, so blue takes the full 900 and starts at 0 although it is the second slot.
    EXPECT_FLOAT_EQ(shownWidth(1), WIDTH);
    EXPECT_EQ(shown(1).x, 0.0f);
}

TEST_F(ColorFillBar, InactiveColoursReportAndAShorterStageLeavesExtraSlotsOut) {
    addStage({{RED, 1}, {HIDDEN, 0}, {BLUE, 2}}, {0, 2});
    addStage({{YELLOW, 1}}, {0});
    playStage(0);
    bar->startCalculatingWidth();
    pour(RED, 0.5f);
    pour(HIDDEN, 0.25f);
    const ColorMap<float> first = bar->getResults();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first.begin()->first, RED);
    EXPECT_NEAR(first.find(HIDDEN)->second, 0.25f, 1e-3f) << "an alpha-0 colour is listed with its time";
    // A colour that was not poured is still reported, with zero.
    EXPECT_EQ(first.find(BLUE)->second, 0.0f);

    playStage(1);
    // Slot 0 is reused and held 0.5 s of red. The 0.5 s read for yellow below, not 1 s, shows that
    // the start of a stage clears the old times.
    bar->startCalculatingWidth();
    ASSERT_EQ(bar->colorFills().size(), 3u) << "the list never shrinks";
    EXPECT_TRUE(slot(0).gameObject().activeSelf());
    EXPECT_FALSE(slot(1).gameObject().activeSelf());
    EXPECT_FALSE(slot(2).gameObject().activeSelf());
    pour(YELLOW, 0.5f);
    pour(BLUE, 0.5f); // the previous stage's colour, now in an inactive slot
    const ColorMap<float> second = bar->getResults();
    // Inactive slots are left out of the results, so only yellow remains.
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NEAR(second.find(YELLOW)->second, 0.5f, 1e-3f);
    EXPECT_EQ(slot(2).timeSpent, 0.0f) << "slots past the first inactive one take no time";
    frames();
    EXPECT_FLOAT_EQ(shownWidth(0), WIDTH);
}

} // namespace
