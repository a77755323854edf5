#pragma once
// Sequence — tweens, intervals and callbacks laid out on one timeline, played as one tween.
//
//   engine::Sequence pullUp = engine::makeSequence(*this);
//   pullUp.appendInterval(0.75f)
//       .append(engine::tweenMove(transform(), record.position, 1.0f).setEase(engine::Ease::OutSine))
//       .append(engine::tweenLocalRotate(transform(), record.faceUpRotation, 1.0f).setEase(engine::Ease::OutSine))
//       .appendCallback([this] { backUp(); });
//   pullUp.setLoops(2, engine::LoopType::Yoyo);   // settings of Tween apply to the whole
//
// The sequence takes its tweens over: they play when the timeline reaches them (a tween reads its
// start value when its turn comes), and die with the sequence. Build the whole content in the
// frame the sequence is made: once it has run a step it takes nothing more. Each tween keeps its
// own target; one whose target is destroyed stops while the rest play on. A callback fires when
// the timeline passes its time, in either direction (a yoyo loop runs them backwards too).
// Loops and completion belong to the sequence; its easing (default Linear) warps the timeline.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default; // inert
    explicit Sequence(TweenId id) : Tween(id) {}

    // At the end of the timeline.
    Sequence& append(const Tween& tween);
    // At the start of the tween added last (plays alongside it); at 0 when there is none.
    Sequence& join(const Tween& tween);
    // At `atSeconds` from the timeline's start; the timeline grows to hold it.
    Sequence& insert(float atSeconds, const Tween& tween);
    Sequence& appendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);
};

// A new, empty sequence owned by `owner` (it dies with it).
Sequence makeSequence(Object& owner);

} // namespace engine
