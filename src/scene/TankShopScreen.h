#pragma once
// TankShopScreen — the tank shop on its own canvas: the wallet, the scrolling list of tanks
// (locked, unlocked and equipped looks), the random unlock for 1000 coins, free coins for an
// advert, the cross-promotion film and the close button.
//
//   TankShopScreen shop = TankShopScreen::build(tankModelHolder, *rig.tank->getComponent<MeshFilter>(), buildBarrels());
//   shop.root->setActive(true);   // opens (the first opening equips the saved tank)
//
// Build it after the tank's first frame: the grid surface builds itself then, and would replace
// a saved tank's own surface put in place before.
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class MeshFilter;
class Text;
} // namespace engine
class BarrelData;
class BarrelItemManager;
class CloseBarrelCanvas;
class GetCoinButton;

struct TankShopScreen {
    static constexpr int SORTING_ORDER = 20;

    engine::GameObject* root = nullptr; // the shop's canvas object, built inactive
    BarrelItemManager* shop = nullptr;
    GetCoinButton* freeCoins = nullptr;
    CloseBarrelCanvas* close = nullptr;
    engine::Text* wallet = nullptr; // the amount

    // `tankModel`: the object the tank's model lives under; `surface`: the liquid's mesh holder.
    static TankShopScreen build(engine::GameObject& tankModel, engine::MeshFilter& surface,
                                std::vector<std::shared_ptr<BarrelData>> barrels);
};
