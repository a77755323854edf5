/*
 * Runs the way out of the ending screen as a chain of completions: the prompt's fade arms the tap,
 * the tap starts the slides, and the end of the lootbox slide starts the progress fill. The scene
 * parts are optional and a null one is skipped, but without a lootbox canvas nothing is handed
 * over. Without a Text on this object `showTapToContinue` arms no tap.
 */
#include "screens/TapToContinueOnEnding.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "economy/LootboxProgress.h"
#include "screens/ProgressFiller.h"

using namespace engine;

TapToContinueOnEnding::TapToContinueOnEnding(EndingScreenParts parts)
    : _endingCanvas(parts.endingCanvas), _lootboxCanvas(parts.lootboxCanvas), _paintedObj(parts.paintedObj),
      _particles(parts.particles), _images(std::move(parts.images)) {}

void TapToContinueOnEnding::awake() { _text = getComponent<Text>(); }

void TapToContinueOnEnding::onEnable() {
    // Back to transparent at each enabling, so the next showing fades in from nothing.
    if (_text) _text->setColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
}

void TapToContinueOnEnding::showTapToContinue() {
    if (!_text) return;
    tweenFade(*_text, 1.0f, PROMPT_FADE).setDelay(PROMPT_DELAY).setEase(Ease::OutCubic).onComplete([this] {
        // Subscribing in the completion keeps taps in the first 0.66 + 0.5 = 1.16 s from skipping
        // the ending.
        _tapDisposable = Input::onFingerTap([this](const Finger& finger) { continueToTitle(finger); }).addTo(gameObject());
    });
}

void TapToContinueOnEnding::continueToTitle(const Finger&) {
    // Dropped first, so a second tap during the slide cannot start it all again.
    _tapDisposable.reset();
    if (_endingCanvas) {
        RectTransform* ending = _endingCanvas;
        tweenAnchorPos(*ending, {-OFF_SCREEN_X, 0.0f}, SLIDE_SECONDS).setEase(Ease::OutSine).onComplete([ending] {
            // Deactivated before it is moved back, so the jump to (0, 0) is not seen.
            ending->gameObject().setActive(false);
            ending->setAnchoredPosition({0.0f, 0.0f});
        });
    }
    if (_lootboxCanvas) {
        _lootboxCanvas->gameObject().setActive(true);
        _lootboxCanvas->setAnchoredPosition({OFF_SCREEN_X, 0.0f});
        tweenAnchorPos(*_lootboxCanvas, {0.0f, 0.0f}, SLIDE_SECONDS).setEase(Ease::OutSine).onComplete([this] {
            handOverToLootbox();
        });
    }
    if (_paintedObj) {
        Transform& t = _paintedObj->transform();
        // Only x travels; y and z are the target's own values at the moment of the tap.
        tweenMove(t, {PAINTED_OBJECT_X, t.position().y, t.position().z}, SLIDE_SECONDS).setEase(Ease::OutSine);
    }
    if (_particles) _particles->setActive(false);
    for (Image* image : _images)
        if (image) image->setEnabled(false);
}

// Called only from the slide that needs `_lootboxCanvas`, hence no null check. A LootboxProgress
// is preferred over any other filler, and only the first match is filled.
void TapToContinueOnEnding::handOverToLootbox() {
    if (auto* progress = _lootboxCanvas->gameObject().getComponentInChildren<LootboxProgress>(true)) {
        progress->fillProgress();
        return;
    }
    // The lootbox screen's components, its own included, inactive ones too: the bar may be shown later.
    for (Component* c : _lootboxCanvas->gameObject().getComponentsInChildren<Component>(true))
        if (auto* filler = dynamic_cast<ProgressFiller*>(c)) {
            filler->fillProgress();
            return;
        }
}
