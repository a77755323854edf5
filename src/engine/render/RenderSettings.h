#pragma once
// RenderSettings — what a scene's lighting settings hold: the sky material and the ambient light.
//
// The sky is a material of "Pourtide/SkyGradient": "_Color1" at the bottom of the screen blending
// into "_Color2" at the top. Without a sky material cameras clear to their background colour.
#include "engine/core/Color.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

class RenderSettings {
public:
    static const std::shared_ptr<Material>& skybox() { return skybox_; }
    static void setSkybox(std::shared_ptr<Material> material) { skybox_ = std::move(material); }
    static Color ambientLight() { return ambient_; }
    static void setAmbientLight(const Color& color) { ambient_ = color; }

private:
    static inline std::shared_ptr<Material> skybox_;
    static inline Color ambient_{0.35f, 0.35f, 0.4f, 1.0f};
};

} // namespace engine
