// Particles: bursts within the cap, motion towards a target, trigger entries reported once, and
// their quads.
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/UiParticleRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace engine;

namespace {

// Members initialise in declaration order, so the Application exists before goal's initialiser
// creates an object.
struct Particles : ::testing::Test {
    Application app;
    ParticleSystem* ps = nullptr;
    GameObject& goal = GameObject::create("Goal");
    std::vector<Particle> entered;
    int notifications = 0;

    Particles() {
        // A fixed seed keeps the random spread of a burst the same from run to run.
        Random::seed(3);
        auto& object = GameObject::create("Coins");
        ps = &object.addComponent<ParticleSystem>();
        ps->settings.maxParticles = 50;
        ps->settings.lifetime = 3.0f;
        goal.transform().setLocalPosition({600.0f, 900.0f, 0.0f});
        // One call may stand for several particles that entered together, so notifications and the
        // number of entries are counted apart.
        ps->onParticleTrigger.addListener([this] {
            ++notifications;
            ps->getTriggerParticles(entered);
        });
    }
    void frames(int n) { for (int i = 0; i < n; ++i) app.frame(1.0 / 60.0); }
};

TEST_F(Particles, aBurstEmitsAtOnceUpToTheCapAndDiesOfAgeOrWhenSwitchedOff) {
    ps->emit(41);
    EXPECT_EQ(ps->particleCount(), 41);
    // 41 + 41 would be 82; the cap of 50 lets only 9 of the second burst in.
    ps->emit(41);
    EXPECT_EQ(ps->particleCount(), 50);
    frames(60);
    EXPECT_EQ(ps->particleCount(), 50);
    // 60 + 121 = 181 frames, about 3.02 s, one frame past the 3 s lifetime so that rounding in the
    // summed steps cannot decide the result.
    frames(121);
    EXPECT_EQ(ps->particleCount(), 0);

    ps->emit(3);
    ps->gameObject().setActive(false); // none left frozen in mid-air
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, homingParticlesReachTheTargetAndEachEntryIsReportedOnce) {
    ps->setTarget(&goal.transform());
    ps->addTrigger(goal.transform(), 40.0f);
    ps->emit(20);
    int reported = 0;
    // 150 frames are 2.5 s, less than the 3 s lifetime, so an empty system afterwards means the
    // trigger killed the particles and not their age.
    for (int n = 0; n < 150; ++n) {
        frames(1);
        // The list is emptied once counted; otherwise a frame without a notification would count
        // the old entries again.
        if (!entered.empty()) reported += static_cast<int>(entered.size()), entered.clear();
    }
    EXPECT_EQ(reported, 20);
    EXPECT_EQ(ps->particleCount(), 0); // they die on entry
    EXPECT_GE(notifications, 1);
    EXPECT_LE(notifications, 20);
}

TEST_F(Particles, withoutKillingAParticleIsReportedAgainOnlyAfterLeaving) {
    ps->settings.killOnTrigger = false;
    ps->settings.drag = 0.0f;
    // Equal ends of the speed and angle ranges leave nothing to chance.
    ps->settings.speed = {600.0f, 600.0f};
    ps->settings.angle = {0.0f, 0.0f}; // along +x through a trigger at x = 300
    goal.transform().setLocalPosition({300.0f, 0.0f, 0.0f});
    ps->addTrigger(goal.transform(), 50.0f);
    ps->emit(1);
    // 1.5 s at 600 units a second covers 900 units, well past the trigger's far edge at 350, and
    // the particle is still younger than 3 s.
    frames(90); // passes through the trigger once
    EXPECT_EQ(notifications, 1);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_NEAR(entered[0].position.y, 0.0f, 1e-3f);
    EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(Particles, theUiRendererDrawsOneQuadPerLiveParticleFadingAtTheEnd) {
    auto& rt = RectTransform::create("Burst");
    auto& system = rt.gameObject().addComponent<ParticleSystem>();
    auto& renderer = rt.gameObject().addComponent<UiParticleRenderer>();
    EXPECT_FALSE(renderer.raycastTarget());
    system.settings.lifetime = 1.0f;
    system.emit(5);
    // Half of the 1 s life has passed, so the particles are still opaque.
    frames(30);
    UiBatch batch;
    batch.begin({540.0f, 960.0f}, {540.0f, 960.0f});
    renderer.populate(batch, glm::mat4(1.0f), 1.0f);
    ASSERT_EQ(batch.pendingVertices().size(), 5u * 4u);
    EXPECT_FLOAT_EQ(batch.pendingVertices()[0].color.a, 1.0f);

    // 30 + 21 = 51 frames, or 0.85 s: beyond 0.8 s, where the fade begins, but before death at 1
    // s.
    frames(21); // within the last fifth of the life: fading
    UiBatch late;
    late.begin({540.0f, 960.0f}, {540.0f, 960.0f});
    renderer.populate(late, glm::mat4(1.0f), 1.0f);
    ASSERT_EQ(late.pendingVertices().size(), 5u * 4u);
    EXPECT_LT(late.pendingVertices()[0].color.a, 1.0f);
    EXPECT_GT(late.pendingVertices()[0].color.a, 0.0f);
}

} // namespace
