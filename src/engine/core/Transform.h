#pragma once
// Transform — position, rotation and scale of a game object, and its place in the hierarchy.
//
// World space is y up and left-handed (x right, z forward). Euler angles are degrees, applied
// about z, then x, then y. World values are computed from the parent chain on demand; nothing is
// cached, so a parent's move is seen by its children at once.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

// Degrees (z, then x, then y) to a rotation, and back (each angle in [0, 360)).
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& rotation);

class Transform : public Component {
public:
    Transform() = default;

    // ---- local values (relative to the parent) ----
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = eulerToQuat(degrees); }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) { localScale_ = s; }

    // ---- world values ----
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    // Rotates by Euler degrees, in local space (as an editor's "rotate" does).
    void rotate(const glm::vec3& degrees) { setLocalRotation(localRotation_ * eulerToQuat(degrees)); }

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    // With `worldPositionStays` the world position, rotation and scale are kept; otherwise the
    // local values are kept and the world values change with the new parent.
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or null.
    Transform* find(std::string_view childName) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform* root();

private:
    friend class GameObject;
    friend class Scene;
    void detachFromParent();

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine
