#pragma once
// TransformTweens — tweens of a Transform's position, rotation and scale.
//
// The transform is the target: the tween dies with it and Tween::killAll(transform) stops it.
// World-space tweens write world values every step, so they follow a moving parent.
// GameObject.h first: it completes Transform before its templates need it.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// How an Euler rotation tween gets to its end angles.
enum class RotateMode {
    Fast,          // each angle the shorter way round, never more than 180 degrees
    FastBeyond360, // each angle by the full difference: 0 → 720 spins twice
};

Tween tweenMove(Transform& transform, const glm::vec3& to, float duration);
Tween tweenLocalMove(Transform& transform, const glm::vec3& to, float duration);

// Euler degrees (z, then x, then y, as Transform uses them). Relative: the end angles are the
// start angles plus `eulerDegrees`, reached by `mode` like any other end.
Tween tweenRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween tweenLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration,
                       RotateMode mode = RotateMode::Fast);
// To a rotation, along the shorter arc. Relative: the end is the start composed with `to`.
Tween tweenRotate(Transform& transform, const glm::quat& to, float duration);
Tween tweenLocalRotate(Transform& transform, const glm::quat& to, float duration);

// Local scale.
Tween tweenScale(Transform& transform, const glm::vec3& to, float duration);
Tween tweenScale(Transform& transform, float to, float duration);

// Moves by `by` in steps of this frame's share of it, added to whatever the position is then, so
// that several blendable moves, and other code moving the object, add up instead of fighting.
// Always relative; from() does not apply. A restart loop moves back by the whole offset.
Tween tweenBlendableMoveBy(Transform& transform, const glm::vec3& by, float duration);
Tween tweenBlendableLocalMoveBy(Transform& transform, const glm::vec3& by, float duration);

} // namespace engine
