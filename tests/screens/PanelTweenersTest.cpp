/*
 * Runs small UI animation components on a stepped clock of 60 frames a second and checks where
 * each one comes to rest. A test sets the starting state, adds the component, calls it or toggles
 * its object, steps frames and reads back position, alpha, active flag or click count. The
 * starting state comes before the component because several of them take their resting values from
 * it. The frame counts sit close to the tween lengths, so a longer duration in a component can
 * fail a test here. The last test builds its own Application instead, since it has to vary the
 * frame rate.
 */
#include "support/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "screens/BackgroundFade.h"
#include "screens/ButtonShowAndHide.h"
#include "screens/ConstantRotation.h"
#include "screens/EnableRaycastTarget.h"
#include "screens/GraphicFadeIn.h"
#include "screens/IncgameCanvasTweener.h"
#include "screens/StayFixed.h"
#include "screens/TopPanelTweener.h"

using namespace engine;

namespace {

TEST_F(UiFixture, CanvasTweenerGuardsOnItsCanvasFlag) {
    auto& panel = RectTransform::create("Panel", canvas);
    panel.setAnchoredPosition({0.0f, 100.0f});
    auto& screenCanvas = panel.gameObject().addComponent<Canvas>();
    // The argument is the hidden position. The shown one is not passed in: the panel has to come
    // back to (0, 100), so that position must be set before the component is added.
    auto& tweener = panel.gameObject().addComponent<IncgameCanvasTweener>(glm::vec3(0.0f, -2000.0f, 0.0f));

    tweener.showAnimated(); // already shown: nothing
    frames(2);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 100.0f));

    tweener.hideAnimated();
    // 31 frames are about 0.52 s. By then the slide has to be over, since the object is switched
    // off and the position is compared exactly.
    frames(31);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(screenCanvas.enabled());
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, -2000.0f));

    tweener.hideAnimated(); // already hidden: nothing
    EXPECT_FALSE(panel.gameObject().activeSelf());

    tweener.showAnimated();
    // Read before a frame runs: the show has to activate the object within the call itself, while
    // the move is given 20 frames, about 0.33 s.
    EXPECT_TRUE(panel.gameObject().activeSelf());
    frames(20);
    EXPECT_TRUE(screenCanvas.enabled());
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 100.0f));
}

TEST_F(UiFixture, TopPanelStartsHiddenDropsInWithAnOvershootAndLeaves) {
    auto& panel = RectTransform::create("TopPanel", canvas);
    panel.setAnchoredPosition({0.0f, 700.0f});
    // Adding the component moves the panel from 700 to 1200 at once, so 700 has to be in place
    // first: it is where showTweener brings the panel back to.
    auto& tweener = panel.gameObject().addComponent<TopPanelTweener>(glm::vec3(0.0f, 1200.0f, 0.0f));
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 1200.0f)) << "hidden from creation";

    tweener.showTweener();
    float lowest = 1200.0f;
    // The overshoot is gone by the last frame, so the minimum is taken on each one: y falls from
    // 1200, dips below 699 and returns to 700.
    for (int i = 0; i < 19; ++i) {
        frames();
        lowest = std::min(lowest, panel.anchoredPosition().y);
    }
    EXPECT_LT(lowest, 699.0f) << "out-back passes the shown position";
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 700.0f));

    tweener.hideTweener();
    frames(19);
    EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0.0f, 1200.0f));
}

TEST_F(UiFixture, StayFixedUndoesWhatItsParentMovesItBy) {
    auto& parent = RectTransform::create("Phone", canvas);
    auto& badge = RectTransform::create("Badge", &parent);
    badge.setAnchoredPosition({50.0f, 80.0f});
    badge.gameObject().addComponent<StayFixed>();
    frames(); // its first frame records where it is
    const glm::vec3 at = badge.position();
    const glm::quat facing = badge.rotation();
    // The move lasts 0.2 s, or 12 frames, and the turn happens at once, so the 15 checks cover
    // frames in motion and a few at rest.
    tweenAnchorPos(parent, {300.0f, -200.0f}, 0.2f);
    parent.setLocalEulerAngles({0.0f, 0.0f, 30.0f});
    for (int i = 0; i < 15; ++i) {
        frames();
        EXPECT_NEAR(glm::distance(badge.position(), at), 0.0f, 1e-3f);
        // A quaternion and its negation are the same rotation, so the dot product may come out
        // near 1 or near -1 for an unchanged facing.
        EXPECT_NEAR(std::abs(glm::dot(badge.rotation(), facing)), 1.0f, 1e-5f);
    }
}

TEST_F(UiFixture, AButtonTakesNoTapDuringItsShowAndNoneAfterItsHide) {
    Image& face = box(*canvas, "Send", {0, 0}, {300, 120});
    auto& pop = face.gameObject().addComponent<ButtonShowAndHide>();
    int clicks = 0;
    face.gameObject().addComponent<Button>().onClick().addListener([&] { ++clicks; });

    pop.showButton();
    // 3 frames are 0.05 s, inside the pop. The ten that follow make 13, about 0.22 s, just past
    // its end.
    frames(3);
    tap(screen({0, 0}));
    EXPECT_EQ(clicks, 0) << "during the 0.2 s pop";
    frames(10);
    tap(screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    pop.hideButton();
    frames(30);
    // With the scale back at 1 the face is large enough to hit, so a missed tap shows that the
    // hide itself turned touches off.
    face.transform().setLocalScale(glm::vec3(1.0f)); // even at full size again
    tap(screen({0, 0}));
    EXPECT_EQ(clicks, 1);

    // Reactivation with EnableRaycastTarget makes it tappable again.
    face.gameObject().addComponent<EnableRaycastTarget>();
    face.gameObject().setActive(false);
    face.gameObject().setActive(true);
    tap(screen({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, BackgroundFadeShowsBlackAt144Whatever_ItWas) {
    Image& bg = box(*canvas, "Dim", {0, 0}, {1080, 1920});
    // Opaque white differs from the result in colour and in alpha, so the fade has to set both:
    // black at 144/255, about 0.565.
    bg.setColor(Color::white());
    auto& fade = bg.gameObject().addComponent<BackgroundFade>();
    int shown = 0, hidden = 0;
    fade._onShowComplete.bind([&] { ++shown; });
    fade._onHideComplete.bind([&] { ++hidden; });
    fade.showBG();
    frames(21);
    EXPECT_EQ(bg.color(), Color(0.0f, 0.0f, 0.0f, 144.0f / 255.0f));
    EXPECT_EQ(shown, 1);
    fade.hideBG();
    frames(21);
    EXPECT_EQ(bg.alpha(), 0.0f);
    EXPECT_EQ(hidden, 1);
    // Hiding takes the alpha to 0 and leaves the object active, unlike the canvas tweener's hide.
    EXPECT_TRUE(bg.gameObject().activeSelf());
}

TEST_F(UiFixture, GraphicFadeInFadesItsTargetsEachTimeItIsActivated) {
    auto& group = RectTransform::create("Group", canvas);
    Image& a = box(group, "A", {0, 0}, {10, 10});
    Image& b = box(group, "B", {0, 0}, {10, 10});
    GraphicFadeIn::Settings settings;
    settings.fadeWhenActivated = true;
    settings.isCascade = true;
    // The group has no image of its own; with isCascade the two boxes below it become the targets.
    auto& fade = group.gameObject().addComponent<GraphicFadeIn>(settings);
    EXPECT_EQ(fade.targets().size(), 2u);
    // The second round starts straight after setActive(true), with no frame between, so activation
    // itself has to put the alpha back to 0.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.alpha(), 0.0f);
        frames(9);
        EXPECT_GT(b.alpha(), 0.1f);
        frames(10);
        EXPECT_FLOAT_EQ(a.alpha(), 0.5f);
        EXPECT_FLOAT_EQ(b.alpha(), 0.5f);
        group.gameObject().setActive(false);
        group.gameObject().setActive(true);
    }
}

TEST(ConstantRotationTest, HalfARevolutionPerSecondAtAnyFrameRate) {
    for (double fps : {30.0, 60.0, 144.0}) {
        Application app;
        auto& object = GameObject::create("Model");
        object.addComponent<ConstantRotation>();
        app.frame(1.0 / fps); // its first frame starts it
        const glm::vec3 before = object.transform().forward();
        // One second of steps, such as 144 of 1/144 s, has to reverse the forward direction,
        // giving a dot product of -1. A fixed angle per frame could not pass: if 30 steps made
        // half a turn, 60 would make a full one.
        for (int i = 0; i < static_cast<int>(fps); ++i) app.frame(1.0 / fps);
        EXPECT_NEAR(glm::dot(before, object.transform().forward()), -1.0f, 1e-3f) << fps << " fps";
    }
}

} // namespace
