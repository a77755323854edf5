#pragma once
// ParticleSystem — a small 2-D particle system: bursts of particles that fly out, are pulled
// towards a target and report when they enter trigger volumes (coins flying into a counter).
//
//   auto& ps = object.addComponent<engine::ParticleSystem>();
//   ps.settings.lifetime = 2.0f;
//   ps.setTarget(&walletIcon);                      // particles home in on it
//   ps.addTrigger(walletIcon, 40.0f);               // a circle of 40 units around it
//   ps.onParticleTrigger.addListener([&] { ps.getTriggerParticles(entered); });
//   ps.emit(41);
//
// Particles live in the x-y plane of the system's own transform (for the UI: its rectangle's
// local units); targets and triggers are other transforms, followed as they move. Each frame's
// update moves them: gravity and drag, then after `homingDelay` an acceleration towards the target
// that turns the velocity onto it (so a burst first scatters, then streams in). A particle whose
// path in a step crosses into a trigger volume (however fast it goes) is reported once per entry: the system fires `onParticleTrigger`
// after the step, and `getTriggerParticles` hands out the particles that entered in that step.
// With `settings.killOnTrigger` they die on entry.
//
// Memory is reserved for `settings.maxParticles` when the component wakes; a burst beyond that
// emits what fits. No frame allocates. Draw it with UiParticleRenderer.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

struct Particle {
    glm::vec2 position{0.0f}; // the system's local units
    glm::vec2 velocity{0.0f}; // units per second
    float age = 0.0f;         // seconds
    float lifetime = 1.0f;    // seconds
    float size = 1.0f;        // units across
    float spin = 0.0f;        // turns per second (a coin flipping)
    Color color = Color::white();
    std::uint32_t seed = 0;   // a per-particle random number (for the look)
    std::uint32_t insideTriggers = 0; // one bit per trigger
};

struct ParticleSettings {
    int maxParticles = 256;
    float lifetime = 2.0f;
    glm::vec2 speed{200.0f, 600.0f};    // start speed range
    glm::vec2 angle{0.0f, 360.0f};      // start direction range, degrees from +x
    glm::vec2 size{40.0f, 56.0f};
    glm::vec2 spin{0.5f, 2.0f};
    float emitRadius = 0.0f;            // start positions spread over a disc of this radius
    glm::vec2 gravity{0.0f, 0.0f};      // units per second²
    float drag = 2.0f;                  // velocity decay per second (exponential), until homing
    float homingDelay = 0.35f;          // seconds before the target starts to pull
    float homingAcceleration = 5000.0f; // units per second²
    float homingTurnRate = 8.0f;        // how fast the velocity turns onto the target, per second
    float maxSpeed = 3000.0f;           // units per second
    bool killOnTrigger = true;
    Color color = Color::white();
};

class ParticleSystem : public Component {
public:
    static constexpr int MAX_TRIGGERS = 32;

    ParticleSettings settings;
    EventHook<> onParticleTrigger; // after a step in which particles entered a trigger

    // Emits `count` particles now at the system's origin (at most up to `maxParticles` alive).
    void emit(int count);
    void clear() { _particles.clear(); }

    // The transform the particles home in on (null: none, they coast).
    void setTarget(Transform* target) { _target = target; }
    // A circle of `radius` local units of the system around `volume`'s origin; up to MAX_TRIGGERS.
    void addTrigger(Transform& volume, float radius);

    // The particles that entered a trigger in the last step, copied into `out` (its memory
    // reused); returns how many.
    int getTriggerParticles(std::vector<Particle>& out) const;

    const std::vector<Particle>& particles() const { return _particles; }
    int particleCount() const { return static_cast<int>(_particles.size()); }

    // One step of `dt` seconds (update runs it with the frame's scaled delta).
    void simulate(float dt);

protected:
    void awake() override;
    void update() override;
    // A system switched off drops its particles, so none are frozen in mid-air for its return.
    void onDisable() override { clear(); }

private:
    struct Trigger {
        Ref<Transform> volume;
        float radius;
    };
    glm::vec2 toLocal(const Transform& other) const;

    std::vector<Particle> _particles;
    std::vector<Particle> _entered;
    std::vector<Trigger> _triggers;
    Ref<Transform> _target;
    std::uint32_t _nextSeed = 1;
};

} // namespace engine
