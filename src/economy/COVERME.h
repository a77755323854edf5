#pragma once
// COVERME — the flash over the opening lootbox and the stick it reveals.
//
//   fadeInOut():  wait 1.25 → flash in over 0.75 (out-cubic) → _onCovered → wait 0.15
//                 → flash out over 2 (linear) → the flash object deactivates
//   _onCovered's scene listeners call unlockNew() and enableButton(): under the flash the box
//   gives way to the new stick, and the claim button pops in.
//   claimReward(): a rewarded advert; only when it grants its reward is the stick saved and the
//   stage advanced (no interstitial after a claim). A closed or failed advert leaves the screen
//   as it is, with the way out through "No thanks." still there.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class MeshFilter;
class MeshRenderer;
} // namespace engine
class Stirrer;

class COVERME : public engine::Component {
public:
    static constexpr float FLASH_DELAY = 1.25f;
    static constexpr float FLASH_IN_SECONDS = 0.75f;
    static constexpr float FLASH_HOLD = 0.15f;
    static constexpr float FLASH_OUT_SECONDS = 2.0f;
    static constexpr float BUTTON_POP_SECONDS = 0.2f;

    // ---- editor data ----
    engine::EventHook<> _onCovered;       // the flash fully covers the box
    engine::Image* _image = nullptr;      // the flash; only its alpha is animated
    engine::Ref<Stirrer> _stirrer;        // the tank's stick
    engine::MeshFilter* _mf = nullptr;    // the reward stick shown
    engine::MeshRenderer* _mr = nullptr;
    engine::GameObject* _boxGo = nullptr;
    engine::GameObject* _previewGo = nullptr;
    engine::Image* _getButton = nullptr;  // the claim button

    void fadeInOut();
    // Equips a random stick (any of the list, the equipped one included; not saved) and shows it.
    void unlockNew();
    // Shows the stirrer's current stick in place of the box.
    void setStick();
    void enableButton();
    void claimReward();

    // Whether a granted reward has saved the stick (the screen is then on its way out).
    bool claimed() const { return _claimed; }

protected:
    void onEnable() override { _claimed = false; }

private:
    bool _claimed = false;
};
