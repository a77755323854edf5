#pragma once
// LootboxScreen — the lootbox screen as the scene holds it: the box with its lights, the bar
// towards the next box, "Tap to continue" / "No thanks.", the flash and the reward stick (a 3D
// preview of the stirrer's new stick) with its claim button.
//
//   LootboxScreen screen = LootboxScreen::build(canvas, *pourRig.stirrer);
//   screen.root->setActive(true);   // slides in; then
//   screen.progress->fillProgress();
//
// Its hooks are bound as the game's scene binds them: the flash's peak reveals the new stick and
// pops the claim button in, then fades "No thanks." in (tapping it declines); claiming plays a
// rewarded advert. Deactivating `root` ends the visit (a full bar starts over).
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine
class COVERME;
class LootboxProgress;
class LootboxSFX;
class Stirrer;

struct LootboxScreen {
    // 3D layer of the reward stick and its camera; other cameras leave it out.
    static constexpr int REWARD_LAYER = 9;

    engine::GameObject* root = nullptr; // built inactive
    LootboxProgress* progress = nullptr;
    COVERME* coverme = nullptr;
    LootboxSFX* sfx = nullptr;
    engine::Button* claim = nullptr; // the new stick's claim button (the bot taps it)

    static LootboxScreen build(engine::RectTransform& canvas, Stirrer& stirrer);
};
