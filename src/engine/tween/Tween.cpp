/*
 * Forwards calls on a tween handle to the pooled record it names. Instance methods look the record
 * up by index and generation through live(), which yields null once the tween is dead or its slot
 * reused, so a stale handle changes nothing and reads as zero or false. Settings are plain writes
 * to the record, picked up when the manager next steps it.
 */
#include "engine/tween/Tween.h"

namespace engine {
namespace {

TweenManager& manager() { return TweenManager::instance(); }

} // namespace

Tween& Tween::setEase(Ease ease) {
    if (auto* r = manager().live(id_)) {
        r->ease = ease;
        // writeAt() prefers a curve over the ease, so one set earlier would otherwise still win.
        r->curve = nullptr;
    }
    return *this;
}

Tween& Tween::setEase(EaseCurve curve) {
    if (auto* r = manager().live(id_)) r->curve = std::move(curve);
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* r = manager().live(id_)) r->delay = seconds > 0.0f ? seconds : 0.0;
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (auto* r = manager().live(id_)) {
        // 0 becomes 1 and -5 becomes -1.
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        // adopt() makes the same change for a tween that was endless before it joined.
        if (r->parent != TweenManager::kNone && r->loops < 0) r->loops = 1;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    if (auto* r = manager().live(id_)) r->relative = relative;
    return *this;
}

Tween& Tween::setUpdate(UpdateType type) {
    if (auto* r = manager().live(id_)) r->updateType = type;
    return *this;
}

Tween& Tween::from(bool relative) {
    auto* r = manager().live(id_);
    // A sequence has no channel, so get() would be null here.
    if (r && !r->isSequence && !r->started && !r->life.expired()) r->channel.get()->reverse(relative);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* r = manager().live(id_)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto* r = manager().live(id_)) r->onUpdate = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    // kill() takes a bare index, so the generation must be checked first.
    if (manager().live(id_)) manager().kill(id_.index, complete);
}

void Tween::pause() {
    if (auto* r = manager().live(id_)) r->paused = true;
}

void Tween::play() {
    if (auto* r = manager().live(id_)) r->paused = false;
}

bool Tween::isActive() const {
    const auto* r = manager().live(id_);
    // A destroyed target leaves the record alive until its next step.
    return r && !r->life.expired();
}

bool Tween::isPlaying() const { return isActive() && !manager().live(id_)->paused; }

float Tween::duration() const {
    const auto* r = manager().live(id_);
    return r ? static_cast<float>(r->duration) : 0.0f;
}

float Tween::elapsed() const {
    const auto* r = manager().live(id_);
    return r ? static_cast<float>(r->elapsed) : 0.0f;
}

int Tween::killAll(const Object& target, bool complete) { return manager().killAll(target, complete); }

} // namespace engine
