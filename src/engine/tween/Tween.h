#pragma once
// Tween — a handle to one running tween (or sequence), and the generic builders.
//
//   engine::tweenLocalMove(transform, {0, 2, 0}, 0.5f)
//       .setEase(engine::Ease::OutBack).setDelay(0.2f)
//       .onComplete([this] { panelShown(); });
//   engine::tweenTo(image, [&] { return image.alpha(); }, [&](float a) { image.setAlpha(a); }, 1.0f, 0.5f);
//   engine::tweenValue(label, 0, 41, 1.0f, [&](int n) { label.setText(std::to_string(n)); });
//   engine::tweenAlpha(image, [&] { return image.color(); }, [&](engine::Color c) { image.setColor(c); }, 1.0f, 0.5f);
//   engine::Tween::killAll(transform);
//
// A handle is a small value (copy it freely). Once its tween has finished or been killed the
// handle is inert: settings are ignored, isActive() is false. Set a tween up in the frame it is
// made (before its first advancing step; see TweenManager.h for the timing) and before adding it
// to a sequence. An onUpdate callback must not set a new onUpdate on its own tween.
//
// Sections: [HANDLE] settings and control · [BUILDERS] tweenTo, tweenValue, tweenAlpha.
// Transform builders are in TransformTweens.h, sequences in Sequence.h.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenOptions.h"

#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// ---- [HANDLE] -------------------------------------------------------------------------------

class Tween {
public:
    Tween() = default; // inert
    explicit Tween(TweenId id) : id_(id) {}

    // ---- settings (chainable) ----
    Tween& setEase(Ease ease);          // default OutQuad (sequences: Linear)
    Tween& setEase(EaseCurve curve);    // a caller-given curve instead
    Tween& setDelay(float seconds);     // once, before the first loop
    // `loops` plays in all (1 = once, -1 = endless). Inside a sequence endless counts as once;
    // a zero-duration tween completes at its first step whatever its loops.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // The given end value is an offset from the start value (read when the delay is over).
    Tween& setRelative(bool relative = true);
    Tween& setUpdate(UpdateType type);  // default Normal (game time); ignored inside a sequence
    // Plays from the given value to the current one instead: the given value (relative: the
    // current value plus it) is written at once. Tweens only; before the tween runs.
    Tween& from(bool relative = false);
    // Runs when the tween reaches its end (not when it is killed without completing, nor when its
    // target is destroyed). Inside a restarting sequence: every time the tween reaches its end.
    Tween& onComplete(std::function<void()> callback);
    // Runs after every step that wrote a value (the value is already set when it runs).
    Tween& onUpdate(std::function<void()> callback);

    // ---- control ----
    // Stops the tween. With `complete` it first jumps to its end (an endless loop: the end of the
    // current loop) and runs its completion; a sequence plays through its remaining content.
    // A tween inside a sequence just stops animating.
    void kill(bool complete = false);
    void pause();
    void play();
    bool isActive() const;  // not finished, not killed, target alive
    bool isPlaying() const; // active and not paused
    float duration() const; // one loop, seconds (a sequence: its timeline); 0 when inert
    float elapsed() const;  // seconds it has run, delay included; 0 when inert
    TweenId id() const { return id_; }

    // Kills every tween and sequence whose target is `target` (see TweenManager::killAll).
    static int killAll(const Object& target, bool complete = false);

protected:
    TweenId id_;
};

// ---- [BUILDERS] -----------------------------------------------------------------------------

// Tweens the value read by `getter` and written by `setter` to `end` over `duration` seconds.
// T is whatever the getter returns: numbers, glm vectors, glm::quat (shorter arc), engine::Color,
// or any type with `lerp(a, b, t)` (and `a + b` for relative tweens). Integers round to the
// nearest. `target` owns the tween: the tween dies with it, and the setter should write to it.
template <typename Get, typename Set, typename T = std::decay_t<std::invoke_result_t<Get&>>>
Tween tweenTo(Object& target, Get getter, Set setter, std::type_identity_t<T> end, float duration) {
    using Channel = tween_detail::AccessorChannel<T, Get, Set>;
    return Tween(TweenManager::instance().createTweener<Channel>(target, duration, std::move(getter),
                                                                  std::move(setter), std::move(end)));
}

// Tweens a free-standing value from `from` to `to`, handing each step's value to `onValue`
// (a counter in a label, a bar's fill).
template <typename T, typename OnValue>
Tween tweenValue(Object& target, T from, std::type_identity_t<T> to, float duration, OnValue onValue) {
    return tweenTo(target, [from] { return from; }, std::move(onValue), std::move(to), duration);
}

// Tweens only the alpha of the colour read by `getColor` and written by `setColor`; red, green
// and blue are read afresh at each step, so a colour change meanwhile is kept.
template <typename GetColor, typename SetColor>
Tween tweenAlpha(Object& target, GetColor getColor, SetColor setColor, float alpha, float duration) {
    return tweenTo(
        target, [getColor] { return Color(getColor()).a; },
        [getColor, setColor](float a) { setColor(Color(getColor()).withAlpha(a)); }, alpha, duration);
}

} // namespace engine
