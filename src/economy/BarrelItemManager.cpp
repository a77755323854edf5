/*
 * A tank is equipped by sending it on one selection stream that the list items and the manager
 * share. awake() builds the items first, so they have the stream before the manager subscribes and
 * the start-up tank is sent. The manager's own listener takes only unlocked tanks, records the
 * choice and has changeTank() rebuild the scene from _selectedBarrelData. A bought tank takes the
 * same route, after the unlock stream has announced it.
 */
#include "economy/BarrelItemManager.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "core/PrefKey.h"
#include "economy/BarrelItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "pouring/GridMesh.h"
#include "pouring/MeshColliderGenerator.h"

#include <algorithm>

void BarrelItemManager::awake() {
    _rt = dynamic_cast<engine::RectTransform*>(&transform());
    // Must come first: an item reads its tank's stored unlock while being set up, and the check of
    // the saved index below needs isUnlocked to be settled.
    setupItems();
    _selectionDisposable.add(
        _onSelected.where([](const BarrelStream& d) { return d && d->isUnlocked; }).subscribe([this](const BarrelStream& d) {
            onSelected(d);
        }));
    if (_barrels.empty()) return;

    const int saved = engine::Prefs::getInt(PrefKey::barrelIndex, 0);
    // The range tests stand before the lookup so that a bad index never reaches _barrels: with
    // five tanks, -1 and 5 both fail here and tank 0 is taken.
    const bool usable = saved >= 0 && saved < static_cast<int>(_barrels.size()) && _barrels[static_cast<std::size_t>(saved)]->isUnlocked;
    if (!usable) engine::Log::warningf("BarrelItemManager: saved tank {} is not an unlocked tank; tank 0 is equipped", saved);
    _selectedBarrelData = _barrels[usable ? static_cast<std::size_t>(saved) : 0];
    // Tank 0 is every new player's tank: content that leaves it locked must still give a tank.
    if (!usable) _selectedBarrelData->isUnlocked = true;
    // Held only around this send: onSelected() runs inside onNext(), so it sees the flag and skips
    // the write to Prefs.
    _restoring = true;
    _onSelected.onNext(_selectedBarrelData);
    _restoring = false;
}

void BarrelItemManager::setupItems() {
    if (!_barrelItemTemplate) return;
    for (const auto& data : _barrels) {
        engine::GameObject& made = engine::instantiate(_barrelItemTemplate, &transform());
        auto* item = made.getComponent<BarrelItem>();
        if (!item) {
            engine::Log::error("BarrelItemManager: the item template made no BarrelItem");
            // A skipped tank leaves no entry, so a position in _barrelItemsList can differ from
            // the tank's index in _barrels.
            engine::GameObject::destroy(made);
            continue;
        }
        _barrelItemsList.push_back(item);
        item->initialize(data, _onSelected, _onUnlock);
    }
}

void BarrelItemManager::onSelected(const BarrelStream& data) {
    _selectedBarrelData = data;
    if (!_restoring) {
        // Compares pointers, not contents; a tank that is not in the list is still equipped but
        // not stored.
        const auto at = std::find(_barrels.begin(), _barrels.end(), data);
        if (at != _barrels.end()) engine::Prefs::setInt(PrefKey::barrelIndex, static_cast<int>(at - _barrels.begin()));
    }
    changeTank();
}

void BarrelItemManager::changeTank() {
    if (!_selectedBarrelData) return;
    if (_tankGO) {
        for (engine::Transform* child : _tankGO->transform().children()) engine::GameObject::destroy(child->gameObject());
        if (_selectedBarrelData->barrelGO) {
            engine::GameObject& model = engine::instantiate(_selectedBarrelData->barrelGO, &_tankGO->transform());
            model.transform().setLocalPosition(glm::vec3(0.0f));
            // An empty material list leaves the model with the materials its template gave it.
            if (!_selectedBarrelData->barrelMaterials.empty())
                for (auto* renderer : model.getComponentsInChildren<engine::MeshRenderer>(true))
                    renderer->setSharedMaterials(_selectedBarrelData->barrelMaterials);
        }
    }
    if (const auto& own = _selectedBarrelData->surfaceMesh) {
        giveSurface(_fluidSurface, own);
        if (_visualFluidSurface != _fluidSurface) giveSurface(_visualFluidSurface, own);
    } else {
        rebuildGrid(_fluidSurface);
        if (_visualFluidSurface != _fluidSurface) rebuildGrid(_visualFluidSurface);
    }
}

void BarrelItemManager::giveSurface(engine::MeshFilter* holder, const std::shared_ptr<engine::Mesh>& mesh) {
    if (!holder) return;
    // The grid's own mesh goes with the holder's reference; a tank's surface asset stays, as the
    // tank still holds it.
    holder->setMesh(mesh);
    if (holder != _fluidSurface) return;
    auto* collider = holder->getComponent<MeshColliderGenerator>();
    if (!collider) collider = &holder->gameObject().addComponent<MeshColliderGenerator>();
    // Comes after setMesh() so that the new surface is in place when the collider is set.
    collider->setCollider();
}

void BarrelItemManager::rebuildGrid(engine::MeshFilter* holder) {
    if (!holder) return;
    if (auto* grid = holder->getComponent<GridMesh>()) grid->createGridMesh();
}

void BarrelItemManager::unlockRandomItem() {
    Coin& wallet = *GameManager::Instance().coinManager;
    if (wallet.amount() < UNLOCK_PRICE) return;
    std::vector<std::size_t> locked;
    // With tanks 1 and 3 locked this collects {1, 3}, and drawing position 0 or 1 below gives
    // either tank with equal chance.
    for (std::size_t i = 0; i < _barrels.size(); ++i)
        if (!_barrels[i]->isUnlocked) locked.push_back(i);
    if (locked.empty()) return;
    // One draw among the locked tanks: the same chances as drawing from all until a locked one
    // comes, without the unbounded loop.
    _selectedBarrelData = _barrels[locked[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(locked.size())))]];
    // The unlock goes out before the selection because the filter in awake() drops a tank whose
    // isUnlocked is still false.
    _onUnlock.onNext(_selectedBarrelData);
    _onSelected.onNext(_selectedBarrelData);
    wallet.addCoin(-UNLOCK_PRICE);
}

void BarrelItemManager::repositionScroll() {
    if (_rt) _rt->setAnchoredPosition({0.0f, 0.0f});
}
