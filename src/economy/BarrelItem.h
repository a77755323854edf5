#pragma once
// BarrelItem — one tank in the shop's list: its name and picture, a lock while it is locked, and
// the equipped mark (its scale, 0 or 1, tells whether it shows).
//
// The manager hands every item its two streams: a selection (any tank; an item marks itself when
// it is the chosen unlocked tank and unmarks otherwise) and an unlock (the item of that tank
// plays the unlock). Locked tanks are ignored by every listener of the selection.
#include "economy/BarrelData.h"
#include "engine/core/Component.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/SubscriptionBag.h"

namespace engine {
class Image;
class Text;
} // namespace engine

class BarrelItem : public engine::Component {
public:
    static constexpr float UNLOCK_SECONDS = 0.2f;
    static constexpr float MARK_SECONDS = 0.3f;

    // ---- the template's parts ----
    engine::Text* _barrelName = nullptr;
    engine::Image* _unlockedBackground = nullptr; // faded away by the unlock
    engine::Image* _lockIcon = nullptr;
    engine::Image* _barrelImage = nullptr;
    engine::Image* _equippedMark = nullptr;

    void initialize(std::shared_ptr<BarrelData> barrelData, engine::Subject<BarrelStream>& onSelected,
                    engine::Subject<BarrelStream>& onUnlock);
    // Bound to the item's own button: offers this tank to the selection.
    void selectItem();

    // Reads the stored unlock, shows the name and picture.
    void setupItem(std::shared_ptr<BarrelData> data);
    // Instant: the unlocked look at once. Otherwise the animated unlock.
    void unlockItem(bool isInstant);
    void unlockItem();

    const std::shared_ptr<BarrelData>& barrelData() const { return _barrelData; }
    bool equipped() const;

private:
    void lockItem();
    void onSelected(const BarrelStream& data);
    void onUnlock(const BarrelStream& data);
    void select();
    void unselect();
    void markUnlocked();

    std::shared_ptr<BarrelData> _barrelData;
    engine::Subject<BarrelStream>* _onSelected = nullptr;
    engine::SubscriptionBag _streamDisposable; // ends with the item
};
