/*
 * Turns a camera's transform and lens fields into matrices, and uses them to convert between
 * screen points and world space. pixelSize() feeds aspect(), which feeds projectionMatrix(), and
 * both conversions scale by that same size. The matrices are rebuilt on each call, so a changed
 * target or field of view shows in the next one.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/window/Window.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Scene::active().forEachObjectOfType<Camera>([&](Camera& c) {
        if (!c.enabled()) return;
        if (!tagged && c.gameObject().compareTag("MainCamera")) tagged = &c;
        if (!first) first = &c;
    });
    return tagged ? tagged : first;
}

glm::vec2 Camera::pixelSize() const {
    if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
    if (pixelSize_.x > 0.0f && pixelSize_.y > 0.0f) return pixelSize_;
    if (Window* w = Window::current()) return glm::vec2(w->size());
    return {1080.0f, 1920.0f};
}

float Camera::aspect() const {
    const glm::vec2 s = pixelSize();
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Ray Camera::screenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 size = pixelSize();
    // Pixels become -1..1: on a 1080 wide screen, x = 540 gives 540 / 1080 * 2 - 1 = 0, the
    // middle.
    const glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
    const glm::mat4 inv = glm::inverse(projectionMatrix() * viewMatrix());
    // Depth also runs -1..1 in this projection, so these two points lie on the near and far planes
    // once divided by w.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray(glm::vec3(nearPoint), glm::vec3(farPoint - nearPoint));
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // w is zero for a point in the camera's own plane; it gets the screen's centre instead of a
    // division by zero.
    const glm::vec2 ndc = clip.w != 0.0f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {(ndc + 1.0f) * 0.5f * pixelSize(), view.z};
}

} // namespace engine
