/*
 * Computes world position, rotation and scale by recursing up the parent chain, and converts world
 * values back to local ones through the parent's inverse. Reparenting uses both directions: it
 * reads the world values under the old parent, relinks, then writes them back under the new one. A
 * link is stored twice, as the child's `parent_` and as an entry in the parent's `children_`, so
 * the two must change together.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Maps an angle into [0, 360): -30 becomes 330. Values within 1e-4 of 360 become 0, because adding
// 360 to a tiny negative float can round to exactly 360.
float wrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

} // namespace

glm::quat eulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz; // z first, then x, then y
}

glm::vec3 quatToEuler(const glm::quat& rotation) {
    // Inverse of qy * qx * qz: read the rotation matrix R = Ry Rx Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[col][row]; R[1][2] (row 1, col 2) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    // Away from the poles cos(x) is positive and cancels out of both atan2 calls. The limit 0.9999
    // is about 89.2 degrees; steeper pitches are reported as exactly 90.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold z into y.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // With x at 90 only y - z can be recovered, so y 50 and z 20 come back as y 30 and z 0. At
        // -90 it is y + z.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

// Only the parent's matrix is applied, since a transform's own rotation and scale do not move its
// origin.
glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Removes the parent's rotation from the left: under a parent turned 90 about y, a world turn of
// 120 is stored as 30. Normalizing stops rounding errors from building up.
void Transform::setRotation(const glm::quat& world) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

// A per-axis product that ignores rotations between the levels, so it is only approximate when a
// rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return; // would make a cycle
    const bool wasActive = gameObject().activeInHierarchy();
    // These must be read before the link changes, because world values are computed from the
    // current parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    detachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Dividing by the magnitude and multiplying by the sign keeps mirrored parents right:
        // world 4 under parent -2 gives 4 / 2 * -1 = -2. A parent axis of 0 gives 0 instead of a
        // division by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-12f)) * glm::sign(parentScale);
    }
    // The new parent may be active where the old one was not, or the reverse; activation is passed
    // on only if the result flipped.
    const bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) gameObject().propagateActivation(nowActive);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->gameObject().name() == childName) return child;
    return nullptr;
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

} // namespace engine
