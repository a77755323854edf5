/*
 * Makes tweens for a Transform's position, rotation and scale. Plain properties and quaternion
 * rotations go through a getter and setter pair; Euler rotations and blendable moves need state of
 * their own and use a channel. In a channel, begin fixes the start state and apply then writes the
 * value for each eased progress, so begin must come before apply. One flag picks local or world
 * space throughout.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include <utility>

namespace engine {
namespace {

using tween_detail::TweenChannel;

// The rotation, as read and written in world or local space.
glm::quat readRotation(const Transform& transform, bool local) {
    return local ? transform.localRotation() : transform.rotation();
}
void writeRotation(Transform& transform, bool local, const glm::quat& rotation) {
    if (local) transform.setLocalRotation(rotation);
    else transform.setRotation(rotation);
}

// The shorter way from `from` to `to`, angle by angle: a change in (-180, 180].
glm::vec3 shortestChange(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 change;
    for (int axis = 0; axis < 3; ++axis) {
        float d = std::fmod(to[axis] - from[axis], 360.0f);
        // From 350 to 10 the difference is -340, which becomes +20. A half turn either way ends as
        // +180, so the direction does not depend on the sign.
        if (d > 180.0f) d -= 360.0f;
        else if (d <= -180.0f) d += 360.0f;
        change[axis] = d;
    }
    return change;
}

// Animates Euler angles and writes them as a rotation; the angles are interpolated, not the
// rotation, so FastBeyond360 can turn more than half a revolution.
class EulerChannel final : public TweenChannel {
public:
    EulerChannel(Transform& transform, bool local, const glm::vec3& end, RotateMode mode)
        : transform_(&transform), local_(local), mode_(mode), end_(end) {}

    void begin(bool relative) override {
        // The start is read when the tween begins, not when it is made, unless reverse has already
        // set it.
        if (!startFixed_) start_ = quatToEuler(readRotation(*transform_, local_));
        // After a reverse the end is already an absolute angle, so adding the start again would
        // count it twice.
        if (relative && !reversed_) end_ = start_ + end_;
        // Fast takes the short way on each axis; otherwise the plain difference stays, so 0 to 720
        // makes two full turns.
        change_ = mode_ == RotateMode::Fast ? shortestChange(start_, end_) : end_ - start_;
    }
    void apply(float p) override { writeRotation(*transform_, local_, eulerToQuat(start_ + change_ * p)); }
    // Swaps the direction: the tween will run from the given angles to the current ones. With a
    // current angle of 30 and a given 90, it runs from 90 to 30, or from 120 to 30 when relative.
    void reverse(bool relative) override {
        const glm::vec3 current = quatToEuler(readRotation(*transform_, local_));
        start_ = relative ? current + end_ : end_;
        end_ = current;
        startFixed_ = reversed_ = true;
        // Written at once, so the object shows the start pose before the first step.
        writeRotation(*transform_, local_, eulerToQuat(start_));
    }

private:
    Transform* transform_;
    bool local_;
    RotateMode mode_;
    glm::vec3 end_;
    glm::vec3 start_{0.0f};
    glm::vec3 change_{0.0f};
    bool startFixed_ = false;
    bool reversed_ = false;
};

// Adds the change of its own share since the last step; what others did to the position stays.
class BlendableMoveChannel final : public TweenChannel {
public:
    BlendableMoveChannel(Transform& transform, bool local, const glm::vec3& by)
        : transform_(&transform), local_(local), by_(by) {}

    // The amount is relative by nature, so the flag is ignored; only the running share is reset.
    void begin(bool) override { applied_ = glm::vec3(0.0f); }
    void apply(float p) override {
        const glm::vec3 share = by_ * p;
        // With a move by 10, progress 0.25 adds 2.5 and progress 0.5 adds another 2.5. When
        // progress falls, the step is negative and takes back this tween's own share only.
        const glm::vec3 step = share - applied_;
        applied_ = share;
        if (local_) transform_->setLocalPosition(transform_->localPosition() + step);
        else transform_->setPosition(transform_->position() + step);
    }
    // There is no absolute end to swap with the start, so the move stays as given.
    void reverse(bool) override {}

private:
    Transform* transform_;
    bool local_;
    glm::vec3 by_;
    glm::vec3 applied_{0.0f};
};

// A tween of one Transform property through its getter and setter.
template <auto Get, auto Set, typename V>
Tween propertyTween(Transform& transform, const V& to, float duration) {
    Transform* t = &transform;
    // The closures keep the Transform's address and use it at each read and write, so the
    // Transform must outlive their use.
    return tweenTo(transform, [t] { return V((t->*Get)()); }, [t](const V& v) { (t->*Set)(v); }, to, duration);
}

template <typename C, typename... Args>
Tween channelTween(Transform& transform, float duration, Args&&... args) {
    // The transform is passed twice: first as the tween's target, then as the channel's first
    // constructor argument.
    return Tween(TweenManager::instance().createTweener<C>(transform, duration, transform, std::forward<Args>(args)...));
}

} // namespace

Tween tweenMove(Transform& transform, const glm::vec3& to, float duration) {
    return propertyTween<&Transform::position, &Transform::setPosition>(transform, to, duration);
}

Tween tweenLocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return propertyTween<&Transform::localPosition, &Transform::setLocalPosition>(transform, to, duration);
}

Tween tweenRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return channelTween<EulerChannel>(transform, duration, false, eulerDegrees, mode);
}

Tween tweenLocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return channelTween<EulerChannel>(transform, duration, true, eulerDegrees, mode);
}

// No Euler angles are involved here, so there is no RotateMode and no way to ask for extra turns.
Tween tweenRotate(Transform& transform, const glm::quat& to, float duration) {
    return propertyTween<&Transform::rotation, &Transform::setRotation>(transform, to, duration);
}

Tween tweenLocalRotate(Transform& transform, const glm::quat& to, float duration) {
    return propertyTween<&Transform::localRotation, &Transform::setLocalRotation>(transform, to, duration);
}

Tween tweenScale(Transform& transform, const glm::vec3& to, float duration) {
    return propertyTween<&Transform::localScale, &Transform::setLocalScale>(transform, to, duration);
}

Tween tweenScale(Transform& transform, float to, float duration) { return tweenScale(transform, glm::vec3(to), duration); }

Tween tweenBlendableMoveBy(Transform& transform, const glm::vec3& by, float duration) {
    return channelTween<BlendableMoveChannel>(transform, duration, false, by);
}

Tween tweenBlendableLocalMoveBy(Transform& transform, const glm::vec3& by, float duration) {
    return channelTween<BlendableMoveChannel>(transform, duration, true, by);
}

} // namespace engine
