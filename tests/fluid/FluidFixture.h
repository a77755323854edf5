#pragma once
// A running Application with a small FluidConfig, a GL context and a tank object carrying a
// renderer and the solver, for the fluid tests.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimulation.h"
#include "support/GLTest.h"

#include <cmath>
#include <memory>

class FluidFixture : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        app = std::make_unique<engine::Application>();
        config = std::make_shared<FluidConfig>();
        config->simResolution = 32;
        config->dyeResolution = 32;
        engine::Resources::add<FluidConfig>("FluidConfig", config);
    }
    void TearDown() override {
        engine::Time::setTimeScale(1.0f);
        app.reset();
    }

    // The tank object; the solver's targets exist after the first frame.
    FluidSimulation& makeTank(std::shared_ptr<engine::Texture> defaultTexture = nullptr) {
        auto& object = engine::GameObject::create("Tank");
        object.setActive(false);
        auto& renderer = object.addComponent<engine::MeshRenderer>();
        renderer.setSharedMaterial(std::make_shared<engine::Material>(engine::Shader::find("Hidden/Blit"), "Tank"));
        auto& sim = object.addComponent<FluidSimulation>();
        sim.setDefaultTexture(std::move(defaultTexture));
        object.setActive(true);
        app->frame(1.0 / 60.0);
        return sim;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame(1.0 / 60.0);
    }

    std::unique_ptr<engine::Application> app;
    std::shared_ptr<FluidConfig> config;
};

// The largest channel difference between two read-backs.
inline float maxDifference(const engine::Texture2D& a, const engine::Texture2D& b) {
    float worst = 0.0f;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const engine::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
        }
    return worst;
}

inline float maxAbs(const engine::Texture2D& t) {
    float worst = 0.0f;
    for (const engine::Color& c : t.getPixels())
        worst = std::max({worst, std::abs(c.r), std::abs(c.g), std::abs(c.b), std::abs(c.a)});
    return worst;
}

// The largest |value| of a field's first two channels (a velocity or scalar target reads back
// with alpha 1).
inline float fieldMax(const engine::Texture2D& t) {
    float worst = 0.0f;
    for (const engine::Color& c : t.getPixels()) worst = std::max({worst, std::abs(c.r), std::abs(c.g)});
    return worst;
}

// Fluid space of the centre of texel (x, y) of a 32-texel target.
inline glm::vec2 texelCentre(int x, int y) { return {(static_cast<float>(x) + 0.5f) / 32.0f, (static_cast<float>(y) + 0.5f) / 32.0f}; }
