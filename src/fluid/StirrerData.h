#pragma once
// StirrerData — one stirring stick: its mesh and its material. The sticks are the lootbox's
// rewards; the list the stirrer holds is in a fixed order, since the saved stick is an index.
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

class StirrerData : public engine::Object {
public:
    std::shared_ptr<engine::Mesh> mesh;
    std::shared_ptr<engine::Material> material;
};
