/*
 * Moves a burst of particles step by step and notes which of them crossed into a trigger circle
 * during the step. emit appends to _particles; simulate ages, steers and moves each one, then
 * packs the survivors to the front of the same vector. _entered holds copies of the particles that
 * entered until the next step clears it, so a listener has to read them before then. Targets and
 * volumes are first brought into the system's local units, so all the arithmetic shares one space.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A fast particle may step over a small volume: its whole path in the step is what counts.
float distanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // The closest point is clamped to the segment's ends. From (0,0) to (10,0), the point (4,3)
    // gives t = 40/100 = 0.4 and a distance of 3. A particle that did not move has no length to
    // divide by, so t stays 0.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::length(point - (a + ab * t));
}

} // namespace

void ParticleSystem::awake() {
    _particles.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
    _entered.reserve(static_cast<std::size_t>(std::max(settings.maxParticles, 0)));
    _triggers.reserve(MAX_TRIGGERS);
}

void ParticleSystem::update() { simulate(Time::deltaTime()); }

void ParticleSystem::emit(int count) {
    // With 250 of 256 alive, a burst of 41 emits 6. If maxParticles was lowered below the live
    // count, room is negative and the loop does not run.
    const int room = settings.maxParticles - particleCount();
    count = std::min(count, room);
    for (int n = 0; n < count; ++n) {
        Particle p;
        const float angle = glm::radians(Random::range(settings.angle.x, settings.angle.y));
        const glm::vec2 dir(std::cos(angle), std::sin(angle));
        // The square root spreads the starts evenly over the disc's area; a plain random share
        // would crowd them at the centre.
        p.position = dir * settings.emitRadius * std::sqrt(Random::value());
        p.velocity = dir * Random::range(settings.speed.x, settings.speed.y);
        p.lifetime = settings.lifetime;
        p.size = Random::range(settings.size.x, settings.size.y);
        p.spin = Random::range(settings.spin.x, settings.spin.y);
        p.color = settings.color;
        p.seed = _nextSeed++;
        _particles.push_back(p);
    }
}

void ParticleSystem::addTrigger(Transform& volume, float radius) {
    // A trigger's index is also its bit in insideTriggers, which has 32 of them, so volumes beyond
    // the limit are ignored.
    if (_triggers.size() < MAX_TRIGGERS) _triggers.push_back({Ref<Transform>(volume), radius});
}

int ParticleSystem::getTriggerParticles(std::vector<Particle>& out) const {
    out.assign(_entered.begin(), _entered.end());
    return static_cast<int>(out.size());
}

glm::vec2 ParticleSystem::toLocal(const Transform& other) const {
    const glm::vec3 local = transform().inverseTransformPoint(other.position());
    return {local.x, local.y};
}

void ParticleSystem::simulate(float dt) {
    // Cleared before the early return, so a paused step does not leave old entries to be counted
    // twice.
    _entered.clear();
    if (_particles.empty() || dt <= 0.0f) return;

    const Transform* target = _target.get();
    const glm::vec2 targetAt = target ? toLocal(*target) : glm::vec2(0.0f);
    // Trigger centres once per step; a destroyed volume no longer catches anything.
    glm::vec2 centres[MAX_TRIGGERS];
    bool live[MAX_TRIGGERS];
    for (std::size_t t = 0; t < _triggers.size(); ++t) {
        const Transform* volume = _triggers[t].volume.get();
        live[t] = volume != nullptr;
        centres[t] = volume ? toLocal(*volume) : glm::vec2(0.0f);
    }

    // An exponential gives the same decay however the time is cut into frames: two steps of dt/2
    // multiply to one step of dt.
    const float keep = std::exp(-settings.drag * dt);
    std::size_t alive = 0;
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        const bool homing = target && p.age > settings.homingDelay;
        p.velocity += settings.gravity * dt;
        // Drag slows the scatter; once homing, it would cap the approach speed, so it stops.
        if (!homing) p.velocity *= keep;
        if (homing) {
            // Accelerate towards the target and bend the rest of the velocity onto it, so the
            // particle arrives instead of orbiting.
            const glm::vec2 to = targetAt - p.position;
            const float distance = glm::length(to);
            if (distance > 1e-3f) {
                const glm::vec2 dir = to / distance;
                // Capped at 1 so that a long frame turns the velocity fully onto the target but
                // not beyond it. A rate of 8 reaches the cap at 0.125 seconds.
                const float bend = std::min(1.0f, settings.homingTurnRate * dt);
                p.velocity = glm::mix(p.velocity, dir * glm::length(p.velocity), bend) +
                             dir * (settings.homingAcceleration * dt);
            }
        }
        const float speed = glm::length(p.velocity);
        if (speed > settings.maxSpeed) p.velocity *= settings.maxSpeed / speed;
        const glm::vec2 from = p.position;
        p.position += p.velocity * dt;

        bool dies = false;
        for (std::size_t t = 0; t < _triggers.size(); ++t) {
            const std::uint32_t bit = 1u << t;
            const bool inside = live[t] && distanceToSegment(centres[t], from, p.position) <= _triggers[t].radius;
            // Only the change from outside to inside counts, so a particle resting in a volume is
            // not reported again. One that enters two volumes in the same step is listed once for
            // each.
            if (inside && !(p.insideTriggers & bit)) {
                _entered.push_back(p);
                dies = dies || settings.killOnTrigger;
            }
            p.insideTriggers = inside ? (p.insideTriggers | bit) : (p.insideTriggers & ~bit);
        }
        // alive never exceeds i, so this overwrites only slots already read.
        if (!dies) _particles[alive++] = p;
    }
    _particles.resize(alive);
    // Fired once the vectors are settled, so a listener may call emit or clear without disturbing
    // the loop.
    if (!_entered.empty()) onParticleTrigger.invoke();
}

} // namespace engine
