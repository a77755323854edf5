/*
 * Keeps a renderer's material list beside a parallel list of flags telling which entries are its
 * own copies. Asking for materials clones unflagged entries once and flags them; both setters
 * replace the two lists together, so their lengths match.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

void MeshRenderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // Null slots stay null and unflagged.
        if (owned_[i] || !materials_[i]) continue;
        materials_[i] = materials_[i]->clone();
        owned_[i] = true;
    }
    return materials_;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (materials_.empty()) return nullptr;
    if (!owned_[0] && materials_[0]) {
        materials_[0] = materials_[0]->clone();
        owned_[0] = true;
    }
    return materials_[0];
}

void MeshRenderer::setMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // Flagged as owned, so materials() returns these without cloning.
    owned_.assign(materials_.size(), true);
}

// Layer 3 tests bit value 8.
bool MeshRenderer::isVisibleTo(int cullingMask) const { return (cullingMask & (1 << gameObject().layer())) != 0; }

} // namespace engine
