#pragma once
// BarrelData — one tank of the shop, as the content prepares it. The object's own name (not
// `barrelName`) is its preferences key: an integer above 0 stored under it means unlocked, so
// names are distinct and unlike every other key of the store.
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
struct Sprite;
} // namespace engine

class BarrelData : public engine::Object {
public:
    using engine::Object::Object;

    std::string barrelName;                                  // shown on its item
    std::shared_ptr<engine::Sprite> barrelSprite;            // the item's picture
    engine::ObjectTemplate barrelGO;                         // the tank model
    std::shared_ptr<engine::Mesh> surfaceMesh;               // its own liquid surface, or null: the grid
    std::vector<std::shared_ptr<engine::Material>> barrelMaterials; // for every renderer of the model
    // Free from the start when the content says so; set for every unlocked tank at run time.
    bool isUnlocked = false;
};

using BarrelStream = std::shared_ptr<BarrelData>;
