#pragma once
// MeshRenderer — draws its object's MeshFilter mesh, sub-mesh i with material i.
//
// The material list holds shared assets until code asks for `materials()` or `material()`: then
// each shared material is replaced by this object's own copy (made once), so changing it
// changes this object only. `setMaterials` puts a list of (usually copied) materials back.
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
public:
    // ---- shared materials (as assigned) ----
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    void setSharedMaterial(std::shared_ptr<Material> material) { setSharedMaterials({std::move(material)}); }

    // ---- this object's own copies ----
    const std::vector<std::shared_ptr<Material>>& materials();
    // The first material, copied for this object; null when there is none.
    std::shared_ptr<Material> material();
    void setMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Whether material `index` is this object's own copy rather than a shared asset.
    bool isOwnCopy(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < owned_.size() && owned_[static_cast<std::size_t>(index)];
    }

    // Objects on layers outside a camera's culling mask are not drawn by it.
    bool isVisibleTo(int cullingMask) const;

private:
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_; // whether materials_[i] is this object's copy
};

} // namespace engine
