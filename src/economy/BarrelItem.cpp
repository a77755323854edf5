/*
 * A shop item follows two shared streams, one for the selected tank and one for an unlocked tank,
 * and compares the record's pointer with its own to see whether it is meant. initialize must run
 * first, since it sets the record and the stream that the other steps use. The unlocked state
 * lives in the record and the preferences, while the scale of the equipped mark tells whether the
 * item shows as selected. Images and labels may be null and are then skipped.
 */
#include "economy/BarrelItem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace {
// Below this the mark counts as hidden (it is mid-tween or at rest at 0).
constexpr float MARK_SHOWN = 0.1f;
} // namespace

void BarrelItem::initialize(std::shared_ptr<BarrelData> barrelData, engine::Subject<BarrelStream>& onSelected,
                            engine::Subject<BarrelStream>& onUnlock) {
    setupItem(std::move(barrelData));
    if (_barrelData->isUnlocked) {
        // A tank already unlocked is shown without tweens and needs no unlock subscription.
        unlockItem(true);
    } else {
        lockItem();
        const BarrelData* mine = _barrelData.get();
        // Ends after the first match, so the unlock animation is played once from this stream.
        _streamDisposable.add(onUnlock.first([mine](const BarrelStream& d) { return d.get() == mine; })
                                  .subscribe([this](const BarrelStream& d) { this->onUnlock(d); }));
    }
    _onSelected = &onSelected;
    // A locked item listens too, because it may be unlocked later and must then show or hide its
    // mark.
    _streamDisposable.add(onSelected.subscribe([this](const BarrelStream& d) { this->onSelected(d); }));
}

void BarrelItem::setupItem(std::shared_ptr<BarrelData> data) {
    // A missing key reads as 0, so the tank stays locked; one the content gives free skips the
    // store.
    if (!data->isUnlocked) data->isUnlocked = engine::Prefs::getInt(data->name(), 0) > 0;
    if (_barrelImage) {
        _barrelImage->setSprite(data->barrelSprite);
        _barrelImage->setNativeSize();
    }
    if (_barrelName) _barrelName->setText(data->barrelName);
    _barrelData = std::move(data);
}

void BarrelItem::lockItem() {
    if (_lockIcon) _lockIcon->gameObject().setActive(true);
    if (_barrelImage) _barrelImage->gameObject().setActive(false);
    if (_equippedMark) {
        _equippedMark->gameObject().setActive(false);
        // Scale 0 keeps the mark invisible when markUnlocked activates it, until select makes it
        // grow.
        _equippedMark->transform().setLocalScale(glm::vec3(0.0f));
    }
    if (_unlockedBackground) _unlockedBackground->gameObject().setActive(false);
}

void BarrelItem::markUnlocked() {
    _barrelData->isUnlocked = true;
    if (_equippedMark) _equippedMark->gameObject().setActive(true);
    engine::Prefs::setInt(_barrelData->name(), 1);
}

void BarrelItem::unlockItem(bool isInstant) {
    if (!isInstant) return unlockItem();
    if (_unlockedBackground) _unlockedBackground->gameObject().setActive(false);
    if (_lockIcon) _lockIcon->gameObject().setActive(false);
    if (_barrelImage) _barrelImage->gameObject().setActive(true);
    markUnlocked();
}

void BarrelItem::unlockItem() {
    // The callback captures a copy of the image pointer, so it does not reach through this item
    // when the tween completes.
    if (engine::Image* background = _unlockedBackground) {
        engine::tweenFade(*background, 0.0f, UNLOCK_SECONDS)
            .setEase(engine::Ease::OutCubic)
            .onComplete([background] { background->gameObject().setActive(false); });
    }
    if (engine::Image* lock = _lockIcon) {
        engine::tweenScale(lock->transform(), 0.0f, UNLOCK_SECONDS)
            .setEase(engine::Ease::OutCubic)
            .onComplete([lock] { lock->gameObject().setActive(false); });
    }
    if (_barrelImage) {
        _barrelImage->gameObject().setActive(true);
        // Set to 0 first so that the picture grows from nothing; OutBack goes a little past 1
        // before it settles.
        _barrelImage->transform().setLocalScale(glm::vec3(0.0f));
        engine::tweenScale(_barrelImage->transform(), 1.0f, UNLOCK_SECONDS).setEase(engine::Ease::OutBack);
    }
    markUnlocked();
}

void BarrelItem::onUnlock(const BarrelStream& data) {
    if (data.get() == _barrelData.get()) unlockItem();
}

void BarrelItem::onSelected(const BarrelStream& data) {
    // Choosing a locked tank leaves the marks as they are. A tank just bought must therefore be
    // unlocked before it is announced as selected.
    if (!data || !data->isUnlocked) return;
    if (data.get() == _barrelData.get()) select();
    else unselect();
}

void BarrelItem::select() {
    // A mark at 0.1 or more counts as shown, so selecting the same tank again does not restart the
    // growth from 0.
    if (!_equippedMark || _equippedMark->transform().localScale().x >= MARK_SHOWN) return;
    _equippedMark->transform().setLocalScale(glm::vec3(0.0f));
    engine::tweenScale(_equippedMark->transform(), 1.0f, MARK_SECONDS).setEase(engine::Ease::OutBack);
}

void BarrelItem::unselect() {
    if (!_equippedMark || _equippedMark->transform().localScale().x <= MARK_SHOWN) return;
    engine::tweenScale(_equippedMark->transform(), 0.0f, MARK_SECONDS).setEase(engine::Ease::OutCubic);
}

void BarrelItem::selectItem() {
    // Sent through the shared stream instead of calling select directly, so the previously
    // selected item hears it and drops its mark.
    if (_onSelected && _barrelData) _onSelected->onNext(_barrelData);
}

bool BarrelItem::equipped() const {
    return _equippedMark && _equippedMark->gameObject().activeSelf() && _equippedMark->transform().localScale().x > MARK_SHOWN;
}
