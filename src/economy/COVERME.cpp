/*
 * Two flows share this component. The flash is a single sequence whose callback, at full cover,
 * lets the scene swap the box for a newly drawn stick. The claim waits on an advert, then saves
 * that stick and moves the stage on. They meet in the stirrer, which holds the drawn stick unsaved
 * until the reward is granted.
 */
#include "economy/COVERME.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "fluid/Stirrer.h"
#include "fluid/StirrerData.h"
#include "monetisation/ThirdParties.h"
#include "screens/LoadingCover.h"

void COVERME::fadeInOut() {
    gameObject().setActive(true);
    // Counted from the start, the cover is complete at 2.0 s (1.25 + 0.75), the fade out begins at
    // 2.15 and the object goes off at 4.15; the intervals in the else branches keep these times
    // without an image.
    engine::Sequence flash = engine::makeSequence(*this);
    flash.appendInterval(FLASH_DELAY);
    if (_image) flash.append(engine::tweenFade(*_image, 1.0f, FLASH_IN_SECONDS).setEase(engine::Ease::OutCubic));
    else flash.appendInterval(FLASH_IN_SECONDS);
    flash.appendCallback([this] { _onCovered.invoke(); }).appendInterval(FLASH_HOLD);
    if (_image) flash.append(engine::tweenFade(*_image, 0.0f, FLASH_OUT_SECONDS).setEase(engine::Ease::Linear));
    else flash.appendInterval(FLASH_OUT_SECONDS);
    flash.appendCallback([this] { gameObject().setActive(false); });
}

void COVERME::unlockNew() {
    if (Stirrer* stirrer = _stirrer.get()) stirrer->unlockNew();
    // Reads the stirrer's current stick, so it has to follow the draw.
    setStick();
}

void COVERME::setStick() {
    if (Stirrer* stirrer = _stirrer.get()) {
        const StirrerData& stick = stirrer->currentStirrer();
        if (_mf) _mf->setMesh(stick.mesh);
        if (_mr) _mr->setSharedMaterial(stick.material);
    }
    if (_boxGo) _boxGo->setActive(false);
    if (_previewGo) _previewGo->setActive(true);
}

void COVERME::enableButton() {
    if (!_getButton) return;
    _getButton->gameObject().setActive(true);
    engine::Transform& button = _getButton->transform();
    button.setLocalScale(glm::vec3(0.0f));
    engine::tweenScale(button, 1.0f, BUTTON_POP_SECONDS).setEase(engine::Ease::OutBack);
}

void COVERME::claimReward() {
    if (_claimed) return;
    // The advert may answer after the screen has gone: the player has earned the stick, so it is
    // saved whenever the stirrer is still there; the stage advances once, from a screen still up.
    engine::Ref<COVERME> self(this);
    ThirdParties::instance().showRewarded([self, stirrer = _stirrer] {
        COVERME* screen = self.get();
        // Each press made before a grant asks for its own advert, so a second grant can arrive
        // after the first; it stops here.
        if (screen && screen->_claimed) return;
        if (Stirrer* stick = stirrer.get()) stick->saveStick();
        if (!screen) return;
        screen->_claimed = true;
        LoadingCover::showLoading([] { GameManager::Instance().proceedStage(); });
    });
}
