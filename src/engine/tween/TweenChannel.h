#pragma once
// TweenChannel — how a tween reads and writes the value it animates. Internal to the tween
// module: callers use the builders of Tween.h and TransformTweens.h.
//
// A channel lives inside the tween's pool slot (ChannelSlot) so that making a tween from a
// lambda that captures a pointer or two allocates nothing; larger channels fall back to the heap.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <cmath>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine::tween_detail {

class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    // At the tween's start (after its delay): reads the start value unless it was fixed earlier,
    // and fixes the end value (relative: start + the given end).
    virtual void begin(bool relative) = 0;
    // Writes the value at eased progress p (0 start, 1 end; overshooting curves go beyond).
    virtual void apply(float p) = 0;
    // from(): the given value becomes the start (relative: current + given) and is written at
    // once; the current value becomes the end.
    virtual void reverse(bool relative) = 0;
    // A restart loop begins again. Absolute channels need nothing (the next apply rewrites the
    // value); blendable ones carry on from where they are.
    virtual void restartLoop() {}
};

class ChannelSlot {
public:
    ChannelSlot() = default;
    ChannelSlot(const ChannelSlot&) = delete;
    ChannelSlot& operator=(const ChannelSlot&) = delete;
    ~ChannelSlot() { reset(); }

    template <typename C, typename... Args>
    C& emplace(Args&&... args) {
        static_assert(std::is_base_of_v<TweenChannel, C>);
        reset();
        C* made;
        if constexpr (sizeof(C) <= kInlineSize && alignof(C) <= alignof(std::max_align_t)) {
            made = ::new (static_cast<void*>(buffer_)) C(std::forward<Args>(args)...);
            inline_ = true;
        } else {
            made = new C(std::forward<Args>(args)...);
            inline_ = false;
        }
        channel_ = made;
        return *made;
    }
    void reset() {
        if (!channel_) return;
        if (inline_) channel_->~TweenChannel();
        else delete channel_;
        channel_ = nullptr;
    }
    TweenChannel* get() const { return channel_; }

private:
    static constexpr std::size_t kInlineSize = 160;
    alignas(std::max_align_t) unsigned char buffer_[kInlineSize];
    TweenChannel* channel_ = nullptr;
    bool inline_ = false;
};

// ---- values ----------------------------------------------------------------------------------

template <typename T>
struct IsGlmVector : std::false_type {};
template <glm::length_t L, typename T, glm::qualifier Q>
struct IsGlmVector<glm::vec<L, T, Q>> : std::true_type {};

// The value between a and b at progress t. Integers round to the nearest; quaternions take the
// shorter arc; other types use glm::mix or a `lerp(a, b, t)` found by argument lookup.
template <typename T>
T interpolate(const T& a, const T& b, float t) {
    if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(std::llround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
    } else if constexpr (std::is_floating_point_v<T>) {
        return a + (b - a) * static_cast<T>(t);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::slerp(a, b, t);
    } else if constexpr (IsGlmVector<T>::value) {
        return glm::mix(a, b, static_cast<typename T::value_type>(t));
    } else {
        return lerp(a, b, t);
    }
}

// A relative end value: the start moved by `delta` (a rotation is composed, not added).
template <typename T>
T offset(const T& start, const T& delta) {
    if constexpr (std::is_same_v<T, glm::quat>) {
        return start * delta;
    } else if constexpr (requires { start + delta; }) {
        return static_cast<T>(start + delta);
    } else {
        assert(false && "relative tweens need T + T");
        return delta;
    }
}

// A value read through `get` and written through `set` (any callables).
template <typename T, typename Get, typename Set>
class AccessorChannel final : public TweenChannel {
public:
    AccessorChannel(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(std::move(end)) {}

    void begin(bool relative) override {
        if (!startFixed_) start_ = get_();
        if (relative && !reversed_) end_ = offset(start_, end_);
    }
    void apply(float p) override { set_(interpolate(start_, end_, p)); }
    void reverse(bool relative) override {
        T current = get_();
        start_ = relative ? offset(current, end_) : end_;
        end_ = std::move(current);
        startFixed_ = reversed_ = true;
        set_(start_);
    }

private:
    Get get_;
    Set set_;
    T start_{};
    T end_;
    bool startFixed_ = false;
    bool reversed_ = false;
};

} // namespace engine::tween_detail
