/*
 * Checks the UI from layout to input: where rectangles end up on the screen, which graphic a
 * screen point hits, and what buttons, toggles and scroll lists make of pointer events. The tests
 * build small trees under the fixture's canvas, give positions in canvas units from its centre and
 * turn them into pixels with `screen`; one pixel is two units here. Pointer events are queued up
 * first and take effect in the frames run after them, so a test runs frames between an event and
 * its expectation.
 */
#include "support/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBatch.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiRaycaster.h"

using namespace engine;

// The window is 540 by 960 pixels at half a pixel per unit. The panel's 900 units are 450 px about
// the middle at 270, so its left edge is at 45, and its top is at 960 - 40 = 920. Corner 1 is the
// top left.
TEST_F(UiFixture, RectanglesFollowAnchorsPivotAndTheScreen) {
    auto& panel = RectTransform::create("Panel", canvas);
    panel.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    panel.setPivot({0.5f, 1.0f});
    panel.setSizeDelta({900.0f, 400.0f});
    panel.setAnchoredPosition({0.0f, -80.0f});
    auto& strip = RectTransform::create("Strip", &panel);
    strip.setAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // With anchors at both sides the size delta is added to the parent's width: 900 - 100 = 800.
    // In height the anchors coincide, so the 50 is the height itself.
    strip.setSizeDelta({-100.0f, 50.0f});

    glm::vec3 c[4];
    panel.worldCorners(c);
    EXPECT_EQ(glm::vec2(c[1]), glm::vec2(45.0f, 920.0f)) << "top left: 80 units (40 px) under the top";
    EXPECT_EQ(strip.size(), glm::vec2(800.0f, 50.0f));

    // A taller window: the canvas grows, the panel stays at the top with its anchored position.
    Screen::setSize({540.0f, 1200.0f});
    // Refits the canvas to the new screen size, after which the top edge is at 1200 - 40 = 1160.
    Canvas::fitRootsToScreen();
    panel.worldCorners(c);
    EXPECT_EQ(glm::vec2(c[1]), glm::vec2(45.0f, 1160.0f));
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, -80.0f));

    // Moving through the plain transform moves the anchored position too.
    panel.setPosition(panel.position() + glm::vec3(10.0f, 0.0f, 0.0f));
    // 10 px are 20 canvas units.
    EXPECT_NEAR(panel.anchoredPosition().x, 20.0f, 1e-4f);

    panel.worldCorners(c);
    glm::vec2 local;
    // The point is 5 px right of and below the top left corner, which makes 10 units. Local
    // coordinates start at the pivot, the middle of the top edge, so the left edge is at -450 and
    // the point at (-440, -10).
    ASSERT_TRUE(RectSpace::screenPointToLocalPointInRectangle(panel, glm::vec2(c[1]) + glm::vec2(5.0f, -5.0f), local));
    EXPECT_NEAR(local.x, -450.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, -10.0f, 1e-3f);
}

TEST_F(UiFixture, ChildrenSitByTheirAnchorsWhateverTheParentsPivot) {
    // A card pinned by its top-left corner: a child made in it starts at its anchors (the card's
    // centre), not at the corner the card's pivot is on, and keeps that when anchored elsewhere.
    struct Case {
        const char* name;
        glm::vec2 anchor, pivot;
    };
    const std::vector<Case> cases = {
        {"corner anchors, corner pivot", {0, 0}, {0, 0}},
        {"top-left anchors and pivot", {0, 1}, {0, 1}},
        {"centre anchors, right pivot", {0.5f, 0.5f}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        auto& card = RectTransform::create("Card", canvas);
        card.setAnchors(c.anchor, c.anchor);
        card.setPivot(c.pivot);
        card.setSizeDelta({400, 200});
        auto& child = RectTransform::create("Child", &card);
        EXPECT_EQ(child.anchoredPosition(), glm::vec2(0.0f)) << c.name;
        // The centres agree only if the child's place is worked out from the card's rectangle and
        // not from its pivot.
        EXPECT_EQ(RectSpace::screenBounds(child).center(), RectSpace::screenBounds(card).center()) << c.name;
        // Anchors and pivot change but the anchored position stays 0, which now puts the child's
        // top left corner on the card's.
        child.setAnchors({0, 1}, {0, 1});
        child.setPivot({0, 1});
        glm::vec3 cardCorners[4], childCorners[4];
        card.worldCorners(cardCorners);
        child.worldCorners(childCorners);
        EXPECT_EQ(glm::vec2(childCorners[1]), glm::vec2(cardCorners[1])) << c.name << ": top left in top left";
    }
}

// In units from the centre, Back reaches from -300 to 300, Front from -150 to 150 and Overlay from
// 100 to 300. So `centre` is on Back and Front, and `right` is on Back and Overlay.
TEST_F(UiFixture, HitTestsFindTheTopMostRaycastTarget) {
    Image& back = box(*canvas, "Back", {0, 0}, {600, 600});
    Image& front = box(*canvas, "Front", {0, 0}, {300, 300});
    RectTransform& overlayCanvas = makeCanvas("Overlay", 5);
    Image& overlay = box(overlayCanvas, "Overlay", {200, 0}, {200, 200});
    const glm::vec2 centre = screen({0, 0}), right = screen({200, 0}), edge = screen({280, 0});

    struct Step {
        const char* name;
        std::function<void()> change;
        Graphic* atCentre;
        Graphic* atRight;
    };
    // The steps build on each other: a change stays in force for those after it, so their order
    // matters. By the last one the overlay is already disabled, and turning off the main canvas
    // leaves nothing to hit at either point.
    const std::vector<Step> steps = {
        {"later siblings are on top, higher canvases above", [] {}, &front, &overlay},
        {"a graphic that is no raycast target passes touches", [&] { overlay.setRaycastTarget(false); }, &front, &back},
        {"an invisible graphic still catches them", [&] { overlay.setRaycastTarget(true); overlay.setAlpha(0.0f); }, &front, &overlay},
        {"an inactive object is passed over", [&] { front.gameObject().setActive(false); }, &back, &overlay},
        {"a disabled graphic too", [&] { overlay.setEnabled(false); }, &back, &back},
        {"a disabled canvas hides its whole tree", [&] { canvas->gameObject().getComponent<Canvas>()->setEnabled(false); }, nullptr, nullptr},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(UiRaycaster::raycast(centre), s.atCentre) << s.name;
        EXPECT_EQ(UiRaycaster::raycast(right), s.atRight) << s.name;
    }
    EXPECT_EQ(UiRaycaster::raycast(edge + glm::vec2(100.0f, 0.0f)), nullptr);
}

// The order is changed after a first raycast, so a sorting remembered from that one would still
// answer with `base`.
TEST_F(UiFixture, RaisingACanvasPutsItOnTop) {
    RectTransform& other = makeCanvas("Other", -1);
    Image& low = box(other, "Low", {0, 0}, {200, 200});
    Image& base = box(*canvas, "Base", {0, 0}, {200, 200});
    EXPECT_EQ(UiRaycaster::raycast(screen({0, 0})), &base);
    other.gameObject().getComponent<Canvas>()->setSortingOrder(3);
    EXPECT_EQ(UiRaycaster::raycast(screen({0, 0})), &low);
}

TEST_F(UiFixture, AButtonClicksWhenTheFingerLiftsOverIt) {
    Image& face = box(*canvas, "Button", {0, 0}, {300, 120});
    auto& button = face.gameObject().addComponent<Button>();
    int clicks = 0;
    button.onClick().addListener([&] { ++clicks; });

    tap(screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    // Pressed and released by hand, not with `tap`, to look at the button in between and to lift
    // the finger elsewhere: y 400 is far above the face, which ends at 60.
    Input::handlePointerEvent({PointerEvent::Kind::Down, 0, screen({0, 0})});
    frames();
    EXPECT_TRUE(button.isPressed());
    EXPECT_LT(face.pressScale(), 1.0f) << "the pressed look";
    Input::handlePointerEvent({PointerEvent::Kind::Up, 0, screen({0, 400})});
    frames();
    EXPECT_EQ(clicks, 1) << "lifted elsewhere: no click";
    EXPECT_EQ(face.pressScale(), 1.0f);

    button.setInteractable(false);
    tap(screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiFixture, AButtonScaledToNothingTakesNoTap) {
    // A pop-in starts at scale 0 and a hide tween ends there: the button is not on screen then.
    auto& sheet = RectTransform::create("Sheet", canvas);
    Button& button = UiKit::button(sheet, "Send", "SEND", {400, 140}, Color(0.2f, 0.7f, 0.4f, 1.0f));
    int clicks = 0;
    button.onClick().addListener([&] { ++clicks; });
    struct Case {
        const char* name;
        Transform* scaled;
        glm::vec3 scale;
        // A running total over the cases, not the clicks of one case: it stays at 1 while taps
        // must be ignored and goes to 2 with the last.
        int clicksAfter;
    };
    const std::vector<Case> cases = {
        {"full size", &button.transform(), glm::vec3(1.0f), 1},
        {"scaled to 0", &button.transform(), glm::vec3(0.0f), 1},
        {"flattened in one axis", &button.transform(), glm::vec3(1.0f, 0.0f, 1.0f), 1},
        {"almost gone", &button.transform(), glm::vec3(1e-6f), 1},
        {"its sheet scaled to 0", &sheet, glm::vec3(0.0f), 1},
        {"popping in, already visible", &button.transform(), glm::vec3(0.3f), 2},
    };
    for (const Case& c : cases) {
        // Both scales are reset first, as a case changes only one of them and would otherwise
        // inherit the other from the case before.
        button.transform().setLocalScale(glm::vec3(1.0f));
        sheet.setLocalScale(glm::vec3(1.0f));
        c.scaled->setLocalScale(c.scale);
        tap(screen({0, 0}));
        EXPECT_EQ(clicks, c.clicksAfter) << c.name;
    }
}

TEST_F(UiFixture, KitPiecesCarryTheirImageOnTheirOwnObject) {
    // Screens find "the button's image on its own object" to switch its taps off while it pops in,
    // fade it, or tint it; a card is placed by moving the object the kit returns.
    Button& button = UiKit::button(*canvas, "Send", "SEND", {400, 140}, Color(0.2f, 0.7f, 0.4f, 1.0f));
    // The lookup is on the button's own object, so it fails if the kit puts the image on a child.
    auto* face = button.gameObject().getComponent<Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(button.targetGraphic(), face);
    EXPECT_EQ(UiRaycaster::raycast(screen({0, 0})), face) << "the label passes touches to the face";
    face->setRaycastTarget(false);
    EXPECT_EQ(UiRaycaster::raycast(screen({0, 0})), nullptr) << "nothing else of the button catches them";
    face->setRaycastTarget(true);
    // The face is 140 high and ends at -70, so this point is just below it.
    EXPECT_EQ(UiRaycaster::raycast(screen({0, -80})), nullptr) << "nor its lip and shadow";

    Image& card = UiKit::panel(*canvas, "Card", {300, 200}, Color::white(), 30, true);
    card.rectTransform().setAnchoredPosition({0, 600});
    EXPECT_EQ(UiRaycaster::raycast(screen({0, 600})), &card);
    // The shadow is drawn under the card, with it, in the same draw.
    UiBatch batch;
    batch.begin({540, 960}, {540, 960});
    card.populate(batch, glm::mat4(1.0f), 0.5f);
    // Nine patches of four vertices for the card and as many for its shadow: 72.
    EXPECT_EQ(batch.pendingVertices().size(), 2u * 9u * 4u) << "two nine-sliced shapes";
    card.setAlpha(0.0f);
    // Starts the batch afresh; the 72 vertices from before would otherwise still be pending and
    // hide the result.
    batch.begin({540, 960}, {540, 960});
    card.populate(batch, glm::mat4(1.0f), 0.5f);
    EXPECT_TRUE(batch.pendingVertices().empty()) << "a faded card fades its shadow too";
    batch.end();
}

TEST_F(UiFixture, AToggleFlipsAndTellsOnlyOnChange) {
    Image& track = box(*canvas, "Switch", {0, 0}, {176, 96});
    auto& toggle = track.gameObject().addComponent<Toggle>();
    std::vector<bool> told;
    toggle.onValueChanged().addListener([&](bool on) { told.push_back(on); });
    tap(screen({0, 0}));
    tap(screen({0, 0}));
    toggle.setIsOn(true);
    toggle.setIsOnWithoutNotify(false);
    // The toggle starts switched on, so the two taps report false and then true. `setIsOn(true)`
    // changes nothing and reports nothing, and the last call changes the value without a report.
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiFixture, AScrollListDragsInsteadOfPressingAndClipsItsChildren) {
    Image& viewport = box(*canvas, "Viewport", {0, 0}, {600, 400});
    auto& list = viewport.gameObject().addComponent<ScrollList>();
    auto& content = RectTransform::create("Content", &viewport.transform());
    list.setContent(&content);
    list.setSpacing(0.0f);
    list.setPadding(0.0f);
    int clicks = 0;
    for (int i = 0; i < 5; ++i) {
        Image& item = box(content, "Item", {0, 0}, {500, 200});
        item.gameObject().addComponent<Button>().onClick().addListener([&] { ++clicks; });
    }
    frames();
    // Five items of 200 make 1000, less the 400 of the viewport. This needs the frame above, in
    // which the list lays out its items, and no spacing or padding.
    EXPECT_EQ(list.maxScroll(), 600.0f);
    // The viewport spans -200 to 200 and the third item -400 to -200, so a hit test has to respect
    // the clipping as drawing does.
    EXPECT_EQ(UiRaycaster::raycast(screen({0, -300})), nullptr) << "the third item lies there, clipped away";
    EXPECT_EQ(UiRaycaster::raycast(screen({0, 100}))->gameObject().name(), "Item");

    Input::handlePointerEvent({PointerEvent::Kind::Down, 0, screen({0, -100})});
    frames();
    // Ten steps of 20 units take the finger from -100 to 100. The item moves along under it, so
    // the finger is still over the pressed button when it lifts; the click has to be called off
    // because of the drag.
    for (int i = 0; i < 10; ++i) {
        Input::handlePointerEvent({PointerEvent::Kind::Move, 0, screen({0, -100.0f + 20.0f * (i + 1)})});
        frames();
    }
    Input::handlePointerEvent({PointerEvent::Kind::Up, 0, screen({0, 100})});
    frames();
    EXPECT_EQ(clicks, 0) << "a drag is not a click";
    // One step of the 200 units may be lost before the drag takes hold.
    EXPECT_GE(list.scrollPosition(), 180.0f) << "the drag moved the list with the finger";
    // Gives any movement after the release time to settle; it must not end beyond the last item.
    frames(120);
    EXPECT_LE(list.scrollPosition(), list.maxScroll());
    // A position below the range is clamped to 0 at once, without a frame in between.
    list.setScrollPosition(-50.0f);
    EXPECT_EQ(list.scrollPosition(), 0.0f);
}
