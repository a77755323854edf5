#pragma once
// PaintableObject — the record of one stage: the customer, the object, its target colours and
// the pouring order, and the poses of the dip.
//
// Records are long-lived shared assets loaded from assets/stages.json. The stage loader writes
// `isVIP` and the `defaultColor` of painted materials at every stage set-up; those writes last
// for the run. Invariants (checked when the file is loaded): target colours are pairwise
// distinct, and every entry of `colorTurns` indexes `targetColors`.
#include "core/ColorRatio.h"
#include "core/MaterialColor.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Mesh;
class Texture2D;
}

class PaintableObject : public engine::Object {
public:
    std::string customerName;
    engine::AssetRef<engine::Texture2D> customerPicture;
    std::string customerGreeting; // the order's chat: a hello, then the order in words
    std::string customerOrder;
    bool isVIP = false;
    std::string objectName; // for the data author only
    engine::AssetRef<engine::Mesh> mesh;
    std::vector<MaterialColor> materials;        // in sub-mesh order
    std::vector<std::string> paintedMaterialNames; // painted: the material name contains one of these
    engine::AssetRef<engine::Texture2D> uvPositionTex; // square mask of the dye field on the painted surface
    std::vector<ColorRatio> targetColors;
    std::vector<std::int32_t> colorTurns;        // step k pours targetColors[colorTurns[k]]
    glm::vec3 position{0.0f};
    glm::vec3 previewRotation{0.0f};
    glm::vec3 dippingRotation{0.0f};
    glm::vec3 faceUpRotation{0.0f};
    glm::vec3 axisVector{0.0f, 1.0f, 0.0f};
    float scale = 1.0f;
};
