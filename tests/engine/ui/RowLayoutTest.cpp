// RowLayout: active children side by side, centred, by their own widths and pivots.
#include "support/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RowLayout.h"

using namespace engine;

TEST_F(UiFixture, RowLayoutCentresTheActiveChildrenWithSpacing) {
    auto& row = RectTransform::create("Row", canvas);
    // The 10 handed to addComponent becomes the gap between neighbouring slots in the sum further
    // down.
    row.gameObject().addComponent<RowLayout>(10.0f);
    auto child = [&](const char* name, float width, glm::vec2 pivot) -> RectTransform& {
        auto& rt = RectTransform::create(name, &row);
        rt.setSizeDelta({width, 40.0f});
        rt.setPivot(pivot);
        // The y of 7 is there to be kept: a layout that wrote both coordinates would replace it.
        rt.setAnchoredPosition({0.0f, 7.0f});
        return rt;
    };
    RectTransform& a = child("A", 100.0f, {0.5f, 0.5f});
    RectTransform& hidden = child("Hidden", 500.0f, {0.5f, 0.5f});
    RectTransform& b = child("B", 50.0f, {0.0f, 0.5f});
    RectTransform& c = child("C", 100.0f, {0.5f, 0.5f});
    // Were the hidden child counted, its 500 and one more gap would make the row 780 wide, and A
    // would land at -340 instead of -85.
    hidden.gameObject().setActive(false);
    frames();
    // 100 + 10 + 50 + 10 + 100 = 270 wide, from −135.
    EXPECT_FLOAT_EQ(a.anchoredPosition().x, -85.0f);
    EXPECT_FLOAT_EQ(b.anchoredPosition().x, -25.0f) << "a left pivot sits at the slot's left edge";
    EXPECT_FLOAT_EQ(c.anchoredPosition().x, 85.0f);
    EXPECT_FLOAT_EQ(c.anchoredPosition().y, 7.0f) << "the vertical place is the child's own";

    // 400 leaves 130 beside the 270 of content. Alignment 1 puts it all on the left, so the slots
    // start at 200 - 270 = -70.
    row.setSizeDelta({400.0f, 50.0f});
    row.gameObject().getComponent<RowLayout>()->setAlignment(1.0f);
    frames();
    EXPECT_FLOAT_EQ(c.anchoredPosition().x, 150.0f) << "against the right edge";
    EXPECT_FLOAT_EQ(a.anchoredPosition().x, -20.0f);
}
