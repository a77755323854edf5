// The order's colour displays: the target-ratio bar's pieces, the swatches and the turn list.
#include "StageUiFixture.h"

#include "engine/core/GameObject.h"
#include "painting/ColorList.h"
#include "painting/ColorListManager.h"
#include "painting/ColorListUI.h"
#include "painting/ColorListUIManager.h"
#include "painting/ColorRatioUI.h"
#include "painting/ColorRatioUIManager.h"

using namespace engine;

namespace {

// Builds a bar piece in the state a scene would hold before layout. The 60 height and the y of 5
// are deliberate, since a test later checks that laying out the bar changes x and width alone.
ColorRatioUI& makePiece(Transform* parent, ColorRatioBarType type) {
    auto& rt = RectTransform::create("Piece", parent);
    // Anchor and pivot both sit at the left edge, so a piece's anchored x is the distance from the
    // bar's left end to the piece's own left end. The x values expected below rely on this.
    rt.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt.setPivot({0.0f, 0.5f});
    rt.setSizeDelta({10.0f, 60.0f});
    rt.setAnchoredPosition({0.0f, 5.0f});
    auto& image = rt.gameObject().addComponent<Image>();
    return rt.gameObject().addComponent<ColorRatioUI>(rt, image, type);
}

// A bar 1000 units wide, so a cell's width is its weight's share times 1000, and an outer end of
// the bar gives up 18 of that as margin.
struct RatioBar : StageUiFixture {
    ColorRatioUIManager* bar = nullptr;

    RatioBar() {
        auto& root = RectTransform::create("ColorRatioBar", canvas);
        root.setSizeDelta({1000.0f, 100.0f});
        // Scene-set out of order: the bar sorts its ends before its first frame.
        ColorRatioUI& right = makePiece(&root, ColorRatioBarType::RIGHT);
        ColorRatioUI& left = makePiece(&root, ColorRatioBarType::LEFT);
        // The template makes middle pieces only; the two ends are handed over ready-made, so a
        // stage with two colours needs no new piece.
        bar = &root.gameObject().addComponent<ColorRatioUIManager>(
            [](Transform* parent) -> GameObject& { return makePiece(parent, ColorRatioBarType::MIDDLE).gameObject(); },
            std::vector<ColorRatioUI*>{&right, &left});
        // A frame must pass here, because tests read front() and back() before any setup call and
        // expect the ends already sorted.
        frames();
    }

    struct Shown {
        bool active;
        float x;
        float width;
        Color color;
    };
    // Copies the values out, so a snapshot taken before a later setupRatios() keeps the old
    // layout. The at() call throws on an index past the pieces made so far.
    Shown piece(std::size_t k) const {
        const ColorRatioUI& p = *bar->colorRatios().at(k);
        return {p.gameObject().activeSelf(), p.rect().anchoredPosition().x, p.rect().sizeDelta().x,
                p.getComponent<Image>()->color()};
    }
};

TEST_F(RatioBar, PiecesAreCellsOfTheWeightsShareWithEndMargins) {
    EXPECT_FLOAT_EQ(bar->totalWidth(), 1000.0f);
    ASSERT_EQ(bar->colorRatios().front()->type(), ColorRatioBarType::LEFT);
    ASSERT_EQ(bar->colorRatios().back()->type(), ColorRatioBarType::RIGHT);

    // The active weights are 1 and 3, so the cells are 250 and 750 wide. Less the 18 margin at the
    // outer side, the left piece runs from 18 for 232 and the right one from 250 for 732. Counting
    // the hidden weight of 5 would shrink both.
    addStage({{RED, 1}, {HIDDEN, 5}, {BLUE, 3}}, {0, 2}); // the alpha-0 colour takes no cell
    playStage(0);
    bar->setupRatios();
    ASSERT_EQ(bar->colorRatios().size(), 2u);
    const Shown left = piece(0), right = piece(1);
    EXPECT_TRUE(left.active);
    EXPECT_FLOAT_EQ(left.x, 18.0f);
    EXPECT_FLOAT_EQ(left.width, 232.0f);
    EXPECT_EQ(left.color, RED);
    EXPECT_TRUE(right.active);
    EXPECT_FLOAT_EQ(right.x, 250.0f);
    EXPECT_FLOAT_EQ(right.width, 732.0f);
    EXPECT_EQ(right.color, BLUE);
    EXPECT_FLOAT_EQ(bar->colorRatios()[0]->rect().anchoredPosition().y, 5.0f) << "the vertical place is kept";
    EXPECT_FLOAT_EQ(bar->colorRatios()[0]->rect().sizeDelta().y, 60.0f);
}

// Three visible colours need one piece more than the two ends. It has to go in between them, as
// pieces take colours by position and the right end must stay last to get the final colour.
TEST_F(RatioBar, MiddlePiecesAreMadeAfterTheLeftEndAndShorterStagesHideThem) {
    // Weights 1, 2 and 1 add up to 4, giving cells of 250, 500 and 250 that start at 0, 250 and
    // 750.
    addStage({{RED, 1}, {BLUE, 2}, {YELLOW, 1}, {HIDDEN, 1}}, {0, 1, 2});
    addStage({{YELLOW, 4}}, {0});
    playStage(0);
    bar->setupRatios();
    ASSERT_EQ(bar->colorRatios().size(), 3u);
    EXPECT_EQ(bar->colorRatios()[1]->type(), ColorRatioBarType::MIDDLE);
    const Shown left = piece(0), middle = piece(1), right = piece(2);
    EXPECT_FLOAT_EQ(left.x, 18.0f);
    EXPECT_FLOAT_EQ(left.width, 232.0f);
    EXPECT_FLOAT_EQ(middle.x, 250.0f);
    EXPECT_FLOAT_EQ(middle.width, 500.0f) << "a middle piece fills its whole cell";
    EXPECT_EQ(middle.color, BLUE);
    EXPECT_FLOAT_EQ(right.x, 750.0f);
    EXPECT_FLOAT_EQ(right.width, 232.0f);
    EXPECT_EQ(right.color, YELLOW);

    // A lone colour: its full-width cell gives up a margin, the left end shows it alone.
    playStage(1);
    bar->setupRatios();
    EXPECT_TRUE(piece(0).active);
    EXPECT_FLOAT_EQ(piece(0).x, 18.0f);
    EXPECT_FLOAT_EQ(piece(0).width, 1000.0f - 36.0f);
    EXPECT_EQ(piece(0).color, YELLOW);
    EXPECT_FALSE(piece(1).active);
    // Index 2 is the right end: it is hidden like a spare middle piece, yet stays in the list for
    // a later stage with more colours.
    EXPECT_FALSE(piece(2).active);
}

// With a weight sum of 0 there is no share to compute, so two colours get 500 each, or 482 after
// the margin.
TEST_F(RatioBar, WeightsOfNothingShareTheBarEvenlyAndAZeroCellStaysEmpty) {
    addStage({{RED, 0}, {BLUE, 0}}, {0, 1});
    addStage({{RED, 0}, {BLUE, 1}}, {0, 1});
    playStage(0);
    bar->setupRatios();
    EXPECT_FLOAT_EQ(piece(0).width, 482.0f);
    EXPECT_FLOAT_EQ(piece(1).x, 500.0f);
    EXPECT_FLOAT_EQ(piece(1).width, 482.0f);

    playStage(1);
    bar->setupRatios();
    // A cell of width 0 less the 18 margin would be -18, so the width has to stop at 0.
    EXPECT_EQ(piece(0).width, 0.0f) << "not inside out";
    EXPECT_FLOAT_EQ(piece(1).x, 0.0f);
    EXPECT_FLOAT_EQ(piece(1).width, 982.0f - 18.0f);
}

// A row of swatches that starts empty; the template is its only source of items, and each item
// must carry a ColorList.
struct Swatches : StageUiFixture {
    ColorListManager* row = nullptr;
    Swatches() {
        auto& root = RectTransform::create("Swatches", canvas);
        row = &root.gameObject().addComponent<ColorListManager>([](Transform* parent) -> GameObject& {
            auto& rt = RectTransform::create("Swatch", parent);
            auto& image = rt.gameObject().addComponent<Image>();
            rt.gameObject().addComponent<ColorList>(image);
            return rt.gameObject();
        });
    }
    Color color(std::size_t k) const { return row->colorLists().at(k)->getComponent<Image>()->color(); }
    bool active(std::size_t k) const { return row->colorLists().at(k)->gameObject().activeSelf(); }
};

TEST_F(Swatches, EveryTargetColourHasASwatchInactiveOnesIncluded) {
    addStage({{RED, 1}, {HIDDEN, 1}, {BLUE, 1}}, {0, 2});
    addStage({{YELLOW, 1}}, {0});
    playStage(0);
    row->setupColorList();
    ASSERT_EQ(row->colorLists().size(), 3u);
    EXPECT_EQ(color(0), RED);
    EXPECT_EQ(color(1), HIDDEN);
    EXPECT_EQ(color(2), BLUE);

    // Going from three colours to one keeps all three swatches: the first is recoloured and the
    // others are switched off, which is why the size is still 3.
    playStage(1);
    row->setupColorList();
    ASSERT_EQ(row->colorLists().size(), 3u);
    EXPECT_TRUE(active(0));
    EXPECT_EQ(color(0), YELLOW);
    EXPECT_FALSE(active(1));
    EXPECT_FALSE(active(2));
}

// Items built with the children a turn needs: a selection marker that starts inactive, a cover
// image and a check mark.
struct TurnList : StageUiFixture {
    ColorListUIManager* list = nullptr;
    TurnList() {
        auto& root = RectTransform::create("Turns", canvas);
        list = &root.gameObject().addComponent<ColorListUIManager>([](Transform* parent) -> GameObject& {
            auto& rt = RectTransform::create("Turn", parent);
            auto& image = rt.gameObject().addComponent<Image>();
            auto& selection = RectTransform::create("Selection", &rt).gameObject();
            selection.setActive(false);
            auto& cover = RectTransform::create("Cover", &rt).gameObject().addComponent<Image>();
            auto& check = RectTransform::create("Check", &rt);
            // The identity curve passes progress through unchanged, so it adds no overshoot to the
            // check mark's final scale.
            rt.gameObject().addComponent<ColorListUI>(image, selection, cover, check, [](float t) { return t; });
            return rt.gameObject();
        });
    }
    const ColorListUI& item(std::size_t k) const { return *list->colorLists().at(k); }
    // Which items are selected and which ticked, as two strings of 0 and 1 ('-': inactive item).
    std::pair<std::string, std::string> marks() const {
        std::string selected, ticked;
        for (const ColorListUI* i : list->colorLists()) {
            // Activity is looked at first, so marks left on an inactive item from an earlier stage
            // never reach the strings.
            const bool shown = i->gameObject().activeSelf();
            selected += !shown ? '-' : i->isSelected() ? '1' : '0';
            ticked += !shown ? '-' : i->isTicked() ? '1' : '0';
        }
        return {selected, ticked};
    }
};

TEST_F(TurnList, TheSelectionWalksTheTurnsAndTicksEachFinishedOne) {
    // Turns are indices into the targets, so 1, 0, 1 lists blue, red, blue: a colour may come up
    // twice and still gets an item per turn.
    addStage({{RED, 1}, {BLUE, 1}}, {1, 0, 1});
    playStage(0);
    list->setupColorList();
    ASSERT_EQ(list->colorLists().size(), 3u);
    EXPECT_EQ(item(0).getComponent<Image>()->color(), BLUE) << "items show the turns' colours";
    EXPECT_EQ(item(1).getComponent<Image>()->color(), RED);
    frames();
    EXPECT_EQ(marks(), std::make_pair(std::string("100"), std::string("000")));

    manager().proceedStep();
    EXPECT_EQ(marks(), std::make_pair(std::string("010"), std::string("100")));
    // The lookup goes by the child name given in the fixture and is dereferenced unchecked, so
    // renaming one means renaming the other.
    const Transform& check = *item(0).transform().find("Check");
    EXPECT_EQ(check.localScale().x, 0.0f) << "the check mark pops in";
    // The tick is set at once but its scale starts at 0; 13 frames are enough for the pop to
    // finish at full size.
    frames(13);
    EXPECT_FLOAT_EQ(check.localScale().x, 1.0f);

    // Two more steps finish the last turns, after which no item is selected and all three are
    // ticked.
    manager().proceedStep();
    manager().proceedStep();
    EXPECT_EQ(marks(), std::make_pair(std::string("000"), std::string("111")));
}

TEST_F(TurnList, AShorterStageShowsItsTurnsFreshAndLeavesTheRestInactive) {
    addStage({{RED, 1}, {BLUE, 1}, {YELLOW, 1}}, {0, 1, 2});
    addStage({{YELLOW, 1}, {HIDDEN, 1}}, {1, 0});
    playStage(0);
    list->setupColorList();
    frames();
    // Ticks all three items first, so the zeros expected after the next setup show that reused
    // items are reset.
    manager().proceedStep();
    manager().proceedStep();
    manager().proceedStep();

    playStage(1);
    list->setupColorList();
    EXPECT_EQ(marks(), std::make_pair(std::string("10-"), std::string("00-")));
    EXPECT_EQ(item(0).getComponent<Image>()->color(), HIDDEN) << "an alpha-0 turn is still listed";
}

} // namespace

namespace {

// Two colours ask for two swatches, but the template's object has no ColorList, so the list can
// never reach the wanted length by making more.
TEST_F(StageUiFixture, ATemplateThatMakesNoItemIsRefusedInsteadOfGrowingForEver) {
    addStage({{RED, 1}, {BLUE, 1}}, {0, 1});
    playStage(0);
    auto& root = RectTransform::create("Swatches", canvas);
    auto& row = root.gameObject().addComponent<ColorListManager>(
        [](Transform* parent) -> GameObject& { return RectTransform::create("NotASwatch", parent).gameObject(); });
    row.setupColorList();
    EXPECT_TRUE(row.colorLists().empty());
    // The children are counted only after a frame, so their removal need not be immediate.
    frames();
    EXPECT_EQ(root.childCount(), 0) << "the half-made items are taken away";
}

} // namespace
