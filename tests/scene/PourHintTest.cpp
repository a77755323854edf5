// The first stages' pour hint: kept on stages 0 and 1 only, shown while a stage is poured with no
// finger down, its line following the pour and the stir, and never in the way of a touch.
#include "scene/PourHint.h"

#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "painting/StageUiFixture.h"

#include <cmath>

using namespace engine;

namespace {

struct PourHintFixture : StageUiFixture {
    PourHintFixture() {
        addStage({{RED, 1.0f}, {BLUE, 1.0f}}, {0, 1});
        manager().gameState.setValue(GameState::TITLE);
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }
    void enter(GameState state) {
        manager().gameState.setValue(state);
        frames();
    }
    // Window pixels of the hint's line and of the middle of the hand's glide.
    static glm::vec2 overTheLine(const PourHint& hint) {
        const auto& pill = static_cast<const RectTransform&>(*hint.line()->transform().parent());
        return screen(static_cast<const RectTransform&>(hint.transform()).anchoredPosition() + pill.anchoredPosition());
    }
    static glm::vec2 overTheHand(const PourHint& hint) {
        return screen(static_cast<const RectTransform&>(hint.transform()).anchoredPosition());
    }
};

TEST_F(PourHintFixture, staysForStageNumbersZeroAndOneAndGoesFromTwoOn) {
    for (auto [number, stays] : {std::pair{0, true}, {1, true}, {2, false}, {7, false}}) {
        SCOPED_TRACE(number);
        playStage(number);
        Ref<PourHint> hint(PourHint::build(*canvas));
        enter(GameState::TITLE);
        EXPECT_EQ(hint.get() != nullptr, stays) << "decided at the stage's title";
        if (!hint.get()) continue;
        // A stage number changed after the title (a stage advance) is caught as the pour begins.
        manager().stageNumber = 2;
        enter(GameState::ORDER);
        EXPECT_TRUE(hint.get());
        enter(GameState::INGAME);
        EXPECT_FALSE(hint.get());
    }
}

TEST_F(PourHintFixture, showsWhileNoFingerIsDownAndComesBackWhenThePlayerWaits) {
    PourHint& hint = PourHint::build(*canvas);
    enter(GameState::ORDER);
    seconds(1.0);
    EXPECT_EQ(hint.alpha(), 0.0f) << "not over the phone";

    enter(GameState::INGAME);
    seconds(PourHint::FIRST_DELAY + PourHint::FADE_SECONDS + 0.1);
    EXPECT_EQ(hint.alpha(), 1.0f);
    EXPECT_EQ(hint.line()->text(), PourHint::POUR_LINE);
    for (glm::vec2 at : {overTheLine(hint), overTheHand(hint)})
        EXPECT_FALSE(Input::isPointOverGui(at)) << "the finger reaches the tank through it";

    Input::handlePointerEvent({PointerEvent::Kind::Down, 0, overTheHand(hint)});
    seconds(PourHint::FADE_SECONDS + 0.05);
    EXPECT_EQ(hint.alpha(), 0.0f) << "a finger down fades it";
    seconds(5.0);
    EXPECT_EQ(hint.alpha(), 0.0f) << "and it stays away while the finger is held";
    Input::handlePointerEvent({PointerEvent::Kind::Up, 0, overTheHand(hint)});
    seconds(PourHint::IDLE_DELAY - 0.3);
    EXPECT_EQ(hint.alpha(), 0.0f);
    seconds(0.3 + PourHint::FADE_SECONDS + 0.1);
    EXPECT_EQ(hint.alpha(), 1.0f) << "back once the player waits";

    manager().proceedStep();
    frames();
    EXPECT_EQ(hint.line()->text(), PourHint::POUR_LINE) << "one of two colours";
    manager().proceedStep();
    frames();
    EXPECT_EQ(hint.line()->text(), PourHint::STIR_LINE);

    enter(GameState::EVLAUATE);
    seconds(PourHint::FADE_SECONDS + 0.05);
    EXPECT_EQ(hint.alpha(), 0.0f);
}

} // namespace
