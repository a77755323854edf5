#include "fluid/Stirrer.h"

#include "core/PrefKey.h"
#include "core/IndexGuards.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>

namespace {

constexpr glm::vec3 ENTRANCE_ROTATION{-15.0f, 15.0f, -15.0f}; // Euler degrees as it swings in
constexpr glm::vec3 RESTING_ROTATION{30.0f, 30.0f, 0.0f};     // the tilt it settles back to
constexpr float ENTRANCE_SECONDS = 0.5f;
constexpr glm::vec3 BOB_OFFSET{0.0f, -0.6f, 0.0f};            // down and back up again
constexpr float BOB_SECONDS = 1.0f;
constexpr float LEAN_GAIN = 1.5f;       // scaled pixels of finger movement to lean units
constexpr float LEAN_DEGREES = 3.0f;    // degrees of tip per lean unit, about x and y
constexpr float LEAN_RATE = 1.5f;       // share of the way to the lean covered per second
constexpr float SETTLE_RATE = 1.0f;     // share of the way back to rest covered per second

// Normalised linear interpolation along the shorter arc, `t` clamped to 0..1.
glm::quat nlerp(const glm::quat& from, glm::quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

const StirrerData& Stirrer::currentStirrer() const {
    return *_stirrers.at(static_cast<std::size_t>(indexOrFallback(index, static_cast<int>(_stirrers.size()), NEW_PLAYER_STICK)));
}

void Stirrer::equipStirrer(int newIndex) {
    if (newIndex < 0 || static_cast<std::size_t>(newIndex) >= _stirrers.size()) {
        engine::Log::errorf("Stirrer: there is no stick {} (the list holds {})", newIndex, _stirrers.size());
        return;
    }
    index = newIndex;
    const StirrerData& stick = *_stirrers[static_cast<std::size_t>(index)];
    if (_mf) _mf->setMesh(stick.mesh);
    if (_mr) _mr->setSharedMaterial(stick.material);
}

void Stirrer::loadStick() {
    // A list shortened since the save, or a damaged value, must not index outside the sticks.
    const int saved = engine::Prefs::getInt(PrefKey::stickIndex, NEW_PLAYER_STICK);
    index = indexOrFallback(saved, static_cast<int>(_stirrers.size()), NEW_PLAYER_STICK);
    equipStirrer(index);
}

void Stirrer::saveStick() { engine::Prefs::setInt(PrefKey::stickIndex, index); }

void Stirrer::unlockNew() { equipStirrer(engine::Random::range(0, static_cast<int>(_stirrers.size()))); }

void Stirrer::awake() {
    _mf = getComponent<engine::MeshFilter>();
    _mr = getComponent<engine::MeshRenderer>();
    loadStick();
}

void Stirrer::init() {
    gameObject().setActive(true);
    stopMoves();
    transform().setEulerAngles(ENTRANCE_ROTATION);
    transform().setPosition(parkedPosition);
    engine::tweenMove(transform(), inPosition, ENTRANCE_SECONDS).setEase(engine::Ease::OutSine);
    // Blendable, so the bob rides on top of the entrance and of the finger's placing.
    engine::tweenBlendableLocalMoveBy(transform(), BOB_OFFSET, BOB_SECONDS)
        .setEase(engine::Ease::InOutSine)
        .setLoops(-1, engine::LoopType::Yoyo);
}

void Stirrer::stirTo(glm::vec3 newObjPos, glm::vec2 objVelocity) {
    transform().setPosition({newObjPos.x, newObjPos.y - surfaceDepth, newObjPos.z});
    const glm::vec2 v = objVelocity * LEAN_GAIN;
    const glm::quat lean = engine::eulerToQuat({-LEAN_DEGREES * v.y, -LEAN_DEGREES * v.x, v.y - v.x});
    transform().setRotation(nlerp(transform().rotation(), lean, engine::Time::deltaTime() * LEAN_RATE));
}

void Stirrer::lateUpdate() {
    transform().setRotation(nlerp(transform().rotation(), engine::eulerToQuat(RESTING_ROTATION),
                                  engine::Time::deltaTime() * SETTLE_RATE));
}

void Stirrer::hideStirrer() {
    stopMoves();
    engine::tweenMove(transform(), parkedPosition, ENTRANCE_SECONDS)
        .setEase(engine::Ease::OutSine)
        .onComplete([this] { gameObject().setActive(false); });
}

void Stirrer::stopMoves() { engine::Tween::killAll(transform()); }
