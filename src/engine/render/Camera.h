#pragma once
// Camera — a perspective view of the scene from its object's transform (looking along +z, y up).
//
// Screen points are in window pixels with the origin at the bottom left, as Input reports them.
// A camera draws into the window, or into its target texture when it has one; `Camera::main()`
// is the first active camera tagged "MainCamera" (or else the first active camera).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <memory>

namespace engine {

enum class CameraClear { Sky, SolidColor, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    int cullingMask = ~0;      // layers drawn: bit (1 << layer)
    float depth = 0.0f;        // cameras draw in increasing depth
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1.0f};

    static Camera* main();

    const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
    void setTargetTexture(std::shared_ptr<RenderTexture> target) { target_ = std::move(target); }
    // Screen size in pixels: the target's, a size set here (headless tools), or the window's.
    glm::vec2 pixelSize() const;
    void setPixelSize(glm::vec2 size) { pixelSize_ = size; }
    float aspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;

    // The ray from the camera through a screen point (starting on the near plane).
    Ray screenPointToRay(glm::vec2 screenPoint) const;
    // x, y: screen pixels; z: distance in front of the camera (negative behind it).
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

private:
    std::shared_ptr<RenderTexture> target_;
    glm::vec2 pixelSize_{0.0f};
};

} // namespace engine
