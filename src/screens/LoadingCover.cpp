/*
 * Keeps one cover registered in a static pointer and drives it through static calls. Showing
 * activates the object, starts the endless text routine and fades image and label in; hiding fades
 * both out, then stops the routine and deactivates the object. The label's tween carries the
 * completion callback in both directions, while the image fades beside it for the same 0.5 s.
 */
#include "screens/LoadingCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

LoadingCover::LoadingCover() : _msgs{"LOADING", "LOADING.", "LOADING..", "LOADING..."} {}

GameObject& LoadingCover::build() {
    RectTransform& root = RectTransform::create(OBJECT_NAME);
    root.gameObject().addComponent<Canvas>().setSortingOrder(SORTING_ORDER);

    RectTransform& cover = RectTransform::create("Cover", &root);
    cover.stretchToParent();
    cover.gameObject().addComponent<Image>().setColor(Color::black());

    RectTransform& label = RectTransform::create("LoadingText", &root);
    label.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    label.setSizeDelta({700.0f, 140.0f});
    auto& text = label.gameObject().addComponent<Text>();
    text.setFont(Font::bold());
    text.setFontSize(72.0f);
    // Left-aligned in a box centred on the screen, so the word stays put while the dots grow.
    text.setAlignment(TextAnchor::MiddleLeft);
    // With a centred pivot the 700-unit box spans x = -175 to 525, so the text starts 175 units
    // left of the screen's centre.
    label.setAnchoredPosition({175.0f, 0.0f});
    text.setRaycastTarget(false);

    // Added last because its awake looks for the label and the image among the children, and then
    // hides the whole object.
    root.gameObject().addComponent<LoadingCover>();
    return root.gameObject();
}

// The pointer is normally set by awake; the search by name serves calls made before that. A failed
// search is not remembered, so the next call looks again.
LoadingCover* LoadingCover::instance() {
    if (_instance) return _instance;
    if (GameObject* object = GameObject::find(OBJECT_NAME))
        if (auto* cover = object->getComponent<LoadingCover>()) return _instance = cover;
    Log::error("LoadingCover not found!");
    return nullptr;
}

void LoadingCover::awake() {
    if (_instance && _instance != this) {
        // Destruction waits for the frame's end; hidden now, the duplicate never draws its black.
        gameObject().setActive(false);
        GameObject::destroy(gameObject());
        return;
    }
    // Registered before the object is deactivated below, because the search by name finds active
    // objects only.
    _instance = this;
    GameObject::dontDestroyOnLoad(gameObject());
    _loadingMsg = gameObject().getComponentInChildren<Text>(true);
    _coverImage = gameObject().getComponentInChildren<Image>(true);
    if (auto* canvas = getComponent<Canvas>()) canvas->setEnabled(true);
    gameObject().setActive(false);
}

// A duplicate being destroyed is not the registered cover, so it must leave the pointer alone.
void LoadingCover::onDestroy() {
    if (_instance == this) _instance = nullptr;
}

void LoadingCover::showLoading(std::function<void()> onComplete) {
    LoadingCover* cover = instance();
    if (!cover) {
        // Without a cover nothing would ever fade in, and the stage would never advance.
        if (onComplete) onComplete();
        return;
    }
    cover->gameObject().setActive(true);
    // This routine has no end of its own; fadeOut stops it.
    engine::startRoutine(*cover, cover->loadingMessage());
    cover->fadeIn(std::move(onComplete));
}

void LoadingCover::hideLoading() {
    if (LoadingCover* cover = instance()) cover->fadeOut();
}

void LoadingCover::fadeIn(std::function<void()> onComplete) {
    if (_coverImage) {
        _coverImage->setColor(Color(0.0f, 0.0f, 0.0f, 0.0f));
        tweenFade(*_coverImage, 1.0f, 0.5f).setEase(Ease::OutCubic);
    }
    if (_loadingMsg) {
        _loadingMsg->setColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
        Tween fade = tweenFade(*_loadingMsg, 1.0f, 0.5f).setEase(Ease::OutCubic);
        // Attached to the label's tween alone, so the callback runs once and not once for each
        // fade.
        if (onComplete) fade.onComplete(std::move(onComplete));
    } else if (onComplete) {
        // With no label there is no tween to wait for, and dropping the callback would leave the
        // caller stuck.
        onComplete();
    }
}

void LoadingCover::fadeOut() {
    // Shared by both endings below: after the label's fade, or at once when there is no label.
    auto finish = [this] {
        engine::stopAllRoutines(*this);
        gameObject().setActive(false);
    };
    if (_coverImage) tweenFade(*_coverImage, 0.0f, 0.5f).setEase(Ease::InCubic);
    if (_loadingMsg) tweenFade(*_loadingMsg, 0.0f, 0.5f).setEase(Ease::InCubic).onComplete(finish);
    else finish();
}

Routine LoadingCover::loadingMessage() {
    for (;;) {
        if (_loadingMsg) _loadingMsg->setText(_msgs[static_cast<std::size_t>(_index)]);
        // Steps 0, 1, 2, 3 and back to 0, since (3 + 1) % 4 = 0; a full cycle takes one second.
        // The index is a member, so the next show carries on from where the last one stopped.
        _index = (_index + 1) % static_cast<int>(_msgs.size());
        co_await waitRealSeconds(0.25);
    }
}
