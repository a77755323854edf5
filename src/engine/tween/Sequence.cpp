/*
 * Builds a timeline by passing each item to the TweenManager with a start time; the Sequence
 * itself holds only an id. Every builder returns the same handle for chaining.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence& Sequence::append(const Tween& tween) {
    auto& manager = TweenManager::instance();
    // The current duration becomes the start time: after a 0.75 s interval, a 1 s tween starts at
    // 0.75 and the next appended one at 1.75. A handle with no live record is left alone.
    if (auto* record = manager.live(id_)) manager.adopt(id_, tween.id(), record->duration);
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    auto& manager = TweenManager::instance();
    // Joining after that 1 s tween starts at 0.75, not 1.75.
    if (auto* record = manager.live(id_)) manager.adopt(id_, tween.id(), record->lastAt);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& tween) {
    TweenManager::instance().adopt(id_, tween.id(), atSeconds);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    TweenManager::instance().addInterval(id_, seconds, false);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    TweenManager::instance().addInterval(id_, seconds, true);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    auto& manager = TweenManager::instance();
    if (auto* record = manager.live(id_)) manager.addCallback(id_, record->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    TweenManager::instance().addCallback(id_, atSeconds, std::move(callback));
    return *this;
}

Sequence makeSequence(Object& owner) { return Sequence(TweenManager::instance().createSequence(owner)); }

} // namespace engine
