#pragma once
// LootboxProgress — the lootbox screen after every stage: the bar towards the next box grows by
// FILL_STEP percent, and a full bar opens the box.
//
//   fillProgress(), bar not full:  the label counts up over FILL_SECONDS, "Tap to continue";
//                                   the first tap anywhere → restartGame()
//   fillProgress(), bar full:      the label counts to 100%, "No thanks." (transparent until the
//                                   scene fades it in), the build-up sound, the "OpenBox"
//                                   trigger, the background lights shrink; when the count ends
//                                   the flash (COVERME) runs and the spin and circle lights come on
//   restartGame():                 the loading cover, the next stage, an interstitial request
//
// The progress is stored under "PICK_ME_UP" whenever it changes, so a player who quits on this
// screen keeps the stage's share; deactivating the screen after a full bar starts it over at 0
// with a new box picture.
#include "engine/core/Component.h"
#include "engine/reactive/OwnedSubscription.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
struct Finger;
struct Sprite;
} // namespace engine
class COVERME;
class LootboxSFX;

class LootboxProgress : public engine::Component {
public:
    static constexpr int FILL_STEP = 20;   // percent a stage
    static constexpr int FULL = 100;
    static constexpr float FILL_SECONDS = 1.0f;
    static constexpr float LIGHT_SHRINK_SECONDS = 1.0f;
    static constexpr double RESTART_DELAY = 5.5; // game seconds of delayedRestart

    LootboxProgress();

    // ---- editor data ----
    engine::Text* _fillLabel = nullptr;
    engine::Image* _fillBarImage = nullptr;   // a Filled image
    engine::Text* _noThankLabel = nullptr;
    engine::GameObject* _spinLight = nullptr;
    engine::GameObject* _circleLight = nullptr;
    COVERME* _coverme = nullptr;
    LootboxSFX* _sfx = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> _boxes; // one is drawn for each lootbox
    engine::GameObject* _bgLight0 = nullptr;
    engine::GameObject* _bgLight1 = nullptr;

    const std::int32_t OPENBOX_HASH;

    // Called when the screen has slid in.
    void fillProgress();
    // Ends the stage: cover, next stage, interstitial request. Once per visit of the screen.
    void restartGame();
    // restartGame() after RESTART_DELAY, on the main-thread runner.
    void delayedRestart();
    void openBox();

    int currentFill() const { return _currentFill; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void restartGame(const engine::Finger& finger);
    void setBoxImage();
    void showFill(int percent);
    static engine::Routine restartLater(engine::Ref<LootboxProgress> screen);

    engine::Animator* _animator = nullptr;
    std::int32_t _currentFill = 0;
    engine::Tween _fillTweener;
    engine::OwnedSubscription _tapDisposable;
    // A second way out (a tap on "No thanks." and its delayed restart, a double tap) must not
    // advance a second stage.
    bool _leaving = false;
};
