/*
 * A visit begins in onEnable(), grows the bar in fillProgress() and ends through restartGame(),
 * reached by a tap or after a delay. _currentFill takes its new value and is stored at once, while
 * the tween only moves what is shown. A full bar subscribes to no tap here; it starts the box
 * opening and, when the count ends, the flash. onDisable() turns a full bar back to 0, so the
 * value stays at 100 until then.
 */
#include "economy/LootboxProgress.h"

#include "core/GameManager.h"
#include "core/PrefKey.h"
#include "economy/COVERME.h"
#include "economy/LootboxSFX.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monetisation/ThirdParties.h"
#include "screens/LoadingCover.h"

#include <fmt/format.h>

#include <algorithm>

LootboxProgress::LootboxProgress() : OPENBOX_HASH(engine::Animator::stringToHash("OpenBox")) {}

void LootboxProgress::awake() {
    _animator = getComponent<engine::Animator>();
    // A damaged saved value is brought into the bar's range rather than shown as 250 %.
    _currentFill = std::clamp(engine::Prefs::getInt(PrefKey::filled, 0), 0, FULL);
    if (_fillBarImage) _fillBarImage->setFillAmount(static_cast<float>(_currentFill) / FULL);
    if (_fillLabel) _fillLabel->setText("0%"); // the first fill brings it to the real value
    setBoxImage();
}

void LootboxProgress::setBoxImage() {
    if (_boxes.empty()) return;
    const auto& box = _boxes[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(_boxes.size())))];
    for (engine::Image* image : gameObject().getComponentsInChildren<engine::Image>()) {
        image->setSprite(box);
        // Follows setSprite() because the native size is that of the sprite just given.
        image->setNativeSize();
    }
}

void LootboxProgress::onEnable() {
    _leaving = false;
    if (_spinLight) _spinLight->setActive(false);
    if (_circleLight) _circleLight->setActive(false);
}

void LootboxProgress::showFill(int percent) {
    if (_fillLabel) _fillLabel->setText(fmt::format("{}%", percent));
    if (_fillBarImage) _fillBarImage->setFillAmount(static_cast<float>(percent) / FULL);
}

void LootboxProgress::fillProgress() {
    const int from = _currentFill;
    // 80 + 20 gives 100 and opens the box; a stored 90 also stops at 100, and a stored 100 stays
    // there and opens it again.
    _currentFill = std::min(_currentFill + FILL_STEP, FULL);
    engine::Prefs::setInt(PrefKey::filled, _currentFill);

    // Ends a count still running, so that two tweens do not write the label and bar in turn.
    _fillTweener.kill();
    _fillTweener = engine::tweenValue(*this, from, static_cast<int>(_currentFill), FILL_SECONDS,
                                      [this](int v) { showFill(v); });
    if (_noThankLabel) _noThankLabel->gameObject().setActive(true);

    if (_currentFill >= FULL) {
        _fillTweener.onComplete([this] {
            if (_coverme) _coverme->fadeInOut();
            if (_spinLight) _spinLight->setActive(true);
            if (_circleLight) _circleLight->setActive(true);
        });
        if (_noThankLabel) {
            _noThankLabel->setText("No thanks.");
            _noThankLabel->setColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        }
        if (_sfx) _sfx->playSound();
        openBox();
        for (engine::GameObject* light : {_bgLight1, _bgLight0})
            if (light) engine::tweenScale(light->transform(), 0.0f, LIGHT_SHRINK_SECONDS);
    } else {
        if (_noThankLabel) {
            _noThankLabel->setText("Tap to continue");
            _noThankLabel->setColor(engine::Color::white());
        }
        _tapDisposable = engine::Input::onFingerTap([this](const engine::Finger& f) { restartGame(f); });
    }
}

void LootboxProgress::restartGame(const engine::Finger&) { restartGame(); }

void LootboxProgress::restartGame() {
    _tapDisposable.reset();
    // _leaving stays set until the next onEnable(), so a tap followed by the delayed restart
    // passes only once.
    if (_leaving) return;
    _leaving = true;
    // The callback captures nothing from the screen, so it does not depend on the screen being
    // alive when it runs.
    LoadingCover::showLoading([] {
        GameManager::Instance().proceedStage();
        ThirdParties::instance().showInterstitial();
    });
}

void LootboxProgress::delayedRestart() { engine::MainThread::run(restartLater(this)); }

// Static, with a Ref instead of this: the wait can outlast the screen, and the Ref then yields
// null.
engine::Routine LootboxProgress::restartLater(engine::Ref<LootboxProgress> screen) {
    co_await engine::waitSeconds(RESTART_DELAY);
    if (LootboxProgress* progress = screen.get()) progress->restartGame();
}

void LootboxProgress::openBox() {
    if (_animator) _animator->setTrigger(OPENBOX_HASH);
}

void LootboxProgress::onDisable() {
    _tapDisposable.reset();
    // The reset precedes the two writes below so that the bar and the stored value both get 0; a
    // bar at 60 is left at 60.
    if (_currentFill >= FULL) {
        _currentFill = 0;
        setBoxImage();
    }
    if (_fillBarImage) _fillBarImage->setFillAmount(static_cast<float>(_currentFill) / FULL);
    engine::Prefs::setInt(PrefKey::filled, _currentFill);
}
