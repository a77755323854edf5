// The ending screen's prompt: no tap is heard during its delay and fade-in, exactly one after,
// and the slide leaves the ending screen hidden at (0, 0) and the lootbox screen shown there.
#include "support/UiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/ProgressFiller.h"
#include "screens/TapToContinueOnEnding.h"

#include <cmath>

using namespace engine;

namespace {

// Counts the calls it gets, so a test can tell one fill from none or from a repeated one.
class CountingFiller : public Component, public ProgressFiller {
public:
    int fills = 0;
    void fillProgress() override { ++fills; }
};

// The references are initialised in the order they are declared, after the UiFixture base has set
// up the canvas they hang from and before the constructor body uses them.
struct EndingFixture : UiFixture {
    RectTransform& ending = RectTransform::create("Ending", canvas);
    RectTransform& lootbox = RectTransform::create("Lootbox", canvas);
    GameObject& painted = GameObject::create("PaintedObject");
    GameObject& particles = GameObject::create("Confetti");
    Image* badge = nullptr;
    CountingFiller* filler = nullptr;
    TapToContinueOnEnding* prompt = nullptr;
    Text* text = nullptr;

    EndingFixture() {
        lootbox.gameObject().setActive(false);
        // The filler is not among the parts handed to the prompt; its place under the lootbox is
        // what links the two.
        filler = &RectTransform::create("Bar", &lootbox).gameObject().addComponent<CountingFiller>();
        badge = &box(ending, "Badge", {0, 300}, {200, 200});
        painted.transform().setPosition({1.0f, 2.0f, 3.0f});
        auto& promptRt = RectTransform::create("TapToContinue", &ending);
        text = &promptRt.gameObject().addComponent<Text>();
        prompt = &promptRt.gameObject().addComponent<TapToContinueOnEnding>(
            EndingScreenParts{&ending, &lootbox, &painted, &particles, {badge}});
    }
    // Rounds to the nearest frame, so a product a hair under a whole number does not lose one: 0.3
    // s gives 18 frames.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    bool slid() const { return lootbox.gameObject().activeSelf(); }
};

TEST_F(EndingFixture, tapsDuringTheDelayAndFadeDoNothingAndOneAfterSlidesToTheLootbox) {
    EXPECT_EQ(text->color(), Color(1.0f, 1.0f, 1.0f, 0.0f)) << "transparent white when activated";
    prompt->showTapToContinue();
    tap(screen({0, 0}));
    // The waits add up from the show: about 0.5 s is inside the delay, 0.8 s is partway through
    // the fade and 1.3 s is past its end.
    seconds(0.5);
    EXPECT_EQ(text->alpha(), 0.0f) << "still in its delay";
    tap(screen({0, 0}));
    seconds(0.3);
    EXPECT_GT(text->alpha(), 0.0f);
    EXPECT_LT(text->alpha(), 1.0f);
    tap(screen({0, 0})); // during the fade
    EXPECT_FALSE(slid());
    seconds(0.5);
    EXPECT_EQ(text->alpha(), 1.0f);

    tap(screen({0, 0}));
    // These hold before the slide's time is stepped: the tap itself brings up the lootbox and
    // turns off the confetti and the badge's drawing.
    EXPECT_TRUE(slid());
    EXPECT_FALSE(particles.activeSelf());
    EXPECT_FALSE(badge->enabled());
    EXPECT_TRUE(badge->gameObject().activeSelf()) << "not drawn, still there";
    seconds(0.6);
    EXPECT_FALSE(ending.gameObject().activeSelf());
    EXPECT_EQ(ending.anchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_TRUE(lootbox.gameObject().activeSelf());
    EXPECT_EQ(lootbox.anchoredPosition(), glm::vec2(0.0f, 0.0f));
    // Only x moves, from 1 to -10. The different y and z values would show it if the slide
    // overwrote them.
    EXPECT_EQ(painted.transform().position(), glm::vec3(-10.0f, 2.0f, 3.0f));
    EXPECT_EQ(filler->fills, 1);

    ending.gameObject().setActive(true); // the next stage's ending screen, not yet armed
    // The first slide left the lootbox active, so it is switched off here; otherwise slid() would
    // be true without a second slide.
    lootbox.gameObject().setActive(false);
    tap(screen({0, 0}));
    seconds(0.6);
    EXPECT_FALSE(slid()) << "one showing takes one tap";
    EXPECT_EQ(filler->fills, 1);
}

} // namespace
