#pragma once
// BarrelItemManager — the tank shop's list and the tank in the scene.
//
// On creation it makes one BarrelItem per tank (in `_barrels` order, under its own object) and
// equips the saved tank ("MTARIOZ", an index into `_barrels`). Equipping puts the tank's model
// under `_tankGO` with its materials and gives the liquid its surface: the tank's own mesh (with
// a fresh collider for the touch ray) or the rebuilt grid.
//
// A saved index out of range, or naming a locked tank (a damaged or older save), equips tank 0
// for the marks and the scene alike; the stored index stays as it was until the player chooses.
//
//   unlockRandomItem(): at least UNLOCK_PRICE coins and a locked tank left → a locked tank drawn
//                       uniformly is unlocked, equipped, and paid for; otherwise nothing.
#include "economy/BarrelData.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/SubscriptionBag.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class MeshFilter;
class RectTransform;
} // namespace engine
class BarrelItem;

class BarrelItemManager : public engine::Component {
public:
    static constexpr int UNLOCK_PRICE = 1000;

    // ---- editor data ----
    engine::ObjectTemplate _barrelItemTemplate;           // its root carries a BarrelItem
    engine::GameObject* _tankGO = nullptr;                // the model's parent
    engine::MeshFilter* _fluidSurface = nullptr;          // the surface the touch ray hits
    engine::MeshFilter* _visualFluidSurface = nullptr;    // the surface drawn (may be the same)
    std::vector<std::shared_ptr<BarrelData>> _barrels;    // index 0: a new player's tank, unlocked

    void unlockRandomItem();
    void repositionScroll();
    // Rebuilds the model and surface for the equipped tank.
    void changeTank();

    const std::shared_ptr<BarrelData>& selectedBarrel() const { return _selectedBarrelData; }
    const std::vector<BarrelItem*>& items() const { return _barrelItemsList; }

protected:
    void awake() override;

private:
    void setupItems();
    void onSelected(const BarrelStream& data);
    void giveSurface(engine::MeshFilter* holder, const std::shared_ptr<engine::Mesh>& mesh);
    void rebuildGrid(engine::MeshFilter* holder);

    std::vector<BarrelItem*> _barrelItemsList;
    std::shared_ptr<BarrelData> _selectedBarrelData;
    engine::Subject<BarrelStream> _onSelected;
    engine::Subject<BarrelStream> _onUnlock;
    engine::RectTransform* _rt = nullptr;
    engine::SubscriptionBag _selectionDisposable;
    bool _restoring = false; // the start-up equip stores nothing
};
