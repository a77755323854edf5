// The solver's rules on the real GL path: when splats count, what each kind of splat touches,
// resets, the output material, and time scale 0.
#include "FluidFixture.h"

#include <gtest/gtest.h>

using engine::Color;
using testgl::readBack;

using FluidSimulationRules = FluidFixture;

TEST_F(FluidSimulationRules, splatsBeforeTheFirstStartChangeNothing) {
    FluidSimulation& sim = makeTank();
    const auto dye = sim.capturedRenderTexture();
    const auto velocity = sim.velocity()->get();
    sim.splat(Color{1, 0, 0, 1}, {0.5f, 0.5f}, {0.01f, 0.0f});
    sim.splat(Color::clear(), {0.5f, 0.5f}, {0.01f, 0.0f});
    frames(3);
    EXPECT_EQ(sim.capturedRenderTexture(), dye);
    EXPECT_EQ(sim.velocity()->get(), velocity);
    EXPECT_EQ(maxAbs(*readBack(*dye)), 0.0f);
    EXPECT_EQ(fieldMax(*readBack(*velocity)), 0.0f);

    // Once started, a later stop does not disable splats.
    sim.startSimulation();
    sim.stopSimulation();
    sim.splat(Color{1, 0, 0, 1}, {0.5f, 0.5f}, {0.0f, 0.0f});
    EXPECT_GT(readBack(*sim.capturedRenderTexture())->getPixel(16, 16).r, 0.99f);
}

TEST_F(FluidSimulationRules, aStirringSplatTouchesTheVelocityOnly) {
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    const auto dye = sim.capturedRenderTexture();
    const auto velocityBefore = sim.velocity()->get();
    sim.splat(Color::clear(), texelCentre(16, 16), {0.01f, 0.0f});
    EXPECT_EQ(sim.capturedRenderTexture(), dye); // not even swapped
    EXPECT_NE(sim.velocity()->get(), velocityBefore);
    const auto v = readBack(*sim.velocity()->get());
    EXPECT_NEAR(v->getPixel(16, 16).r, 0.01f * 6000.0f, 1.0f); // 6000 × the splatter's velocity at the centre
    EXPECT_EQ(maxAbs(*readBack(*dye)), 0.0f);
}

TEST_F(FluidSimulationRules, aPouringSplatReadsAsItsColourAndPushesWithThreeThousandTimesTheVelocity) {
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    sim.splat(Color{0.1f, 0.6f, 0.9f, 1.0f}, texelCentre(16, 16), {0.0f, 0.02f});
    const Color centre = readBack(*sim.capturedRenderTexture())->getPixel(16, 16);
    EXPECT_NEAR(centre.r, 0.1f, 2e-3f);
    EXPECT_NEAR(centre.g, 0.6f, 2e-3f);
    EXPECT_NEAR(centre.b, 0.9f, 2e-3f);
    EXPECT_NEAR(centre.a, 1.0f, 2e-3f);
    EXPECT_EQ(readBack(*sim.capturedRenderTexture())->getPixel(0, 0), Color::clear()); // far outside the radius
    EXPECT_NEAR(readBack(*sim.velocity()->get())->getPixel(16, 16).g, 60.0f, 0.1f);
}

TEST_F(FluidSimulationRules, withoutVorticityTheCurlTargetStaysBlack) {
    config->vorticity = 0;
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    for (int i = 0; i < 10; ++i) {
        sim.splat(Color::clear(), {0.3f + 0.04f * static_cast<float>(i), 0.5f}, {0.0f, 0.02f});
        frames(1);
    }
    EXPECT_GT(fieldMax(*readBack(*sim.velocity()->get())), 1.0f);
    EXPECT_EQ(fieldMax(*readBack(*sim.curlTarget())), 0.0f);
}

TEST_F(FluidSimulationRules, resetRestoresTheDefaultDyeAndZeroFieldsInAnyState) {
    auto background = std::make_shared<engine::Texture2D>(4, 4);
    background->fill(Color{0.2f, 0.4f, 0.6f, 0.0f});
    background->apply();
    FluidSimulation& sim = makeTank(background);
    for (bool running : {true, false}) {
        sim.startSimulation();
        sim.splat(Color{1, 0, 0, 1}, {0.4f, 0.4f}, {0.02f, 0.01f});
        frames(3);
        if (!running) sim.stopSimulation();
        sim.resetRenderTextures();
        for (const auto& rt : {sim.density()->rt0, sim.density()->rt1}) {
            const auto dye = readBack(*rt);
            EXPECT_LT(maxDifference(*dye, *readBack(*sim.density()->rt0)), 1e-6f);
            EXPECT_NEAR(dye->getPixel(13, 5).b, 0.6f, 1e-3f) << "running " << running;
            EXPECT_NEAR(dye->getPixel(13, 5).a, 0.0f, 1e-3f);
        }
        for (const auto& rt : {sim.velocity()->rt0, sim.velocity()->rt1, sim.pressure()->rt0, sim.pressure()->rt1,
                               sim.divergence(), sim.curlTarget()}) {
            EXPECT_EQ(fieldMax(*readBack(*rt)), 0.0f) << rt->name() << ", running " << running;
        }
        EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture());
        EXPECT_EQ(sim.isSimulating(), running); // a reset neither starts nor stops the simulation
    }
}

TEST_F(FluidSimulationRules, theOutputMaterialAlwaysShowsTheCurrentDye) {
    FluidSimulation& sim = makeTank();
    auto* renderer = sim.gameObject().getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), sim.outputMaterial()); // this object's own instance
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Tank (Instance)");
    EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture()); // after setup
    sim.startSimulation();
    for (int i = 0; i < 3; ++i) {
        frames(1);
        EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture());
        sim.splat(Color{0, 0, 1, 1}, {0.5f, 0.5f}, {0.01f, 0.0f});
        EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture());
    }
}

TEST_F(FluidSimulationRules, atTimeScaleZeroNothingMovesButSplatsStillAdd) {
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    engine::Time::setTimeScale(0.0f);
    sim.splat(Color{0, 1, 0, 1}, {0.3f, 0.3f}, {0.0f, 0.0f});
    sim.splat(Color::clear(), {0.5f, 0.5f}, {0.03f, 0.03f}); // a strong push
    frames(1);
    const auto before = readBack(*sim.capturedRenderTexture());
    EXPECT_GT(before->getPixel(9, 9).g, 0.99f);
    frames(10);
    EXPECT_LT(maxDifference(*before, *readBack(*sim.capturedRenderTexture())), 1e-6f);
    sim.splat(Color{1, 0, 0, 1}, {0.7f, 0.7f}, {0.0f, 0.0f});
    EXPECT_GT(readBack(*sim.capturedRenderTexture())->getPixel(22, 22).r, 0.99f);
}

TEST_F(FluidSimulationRules, stepsFollowTheFrameOnlyWhileRunning) {
    FluidSimulation& sim = makeTank();
    const auto ready = sim.capturedRenderTexture();
    frames(2);
    EXPECT_EQ(sim.capturedRenderTexture(), ready); // ready: nothing moves
    sim.startSimulation();
    sim.startSimulation(); // restarting does not run two routines
    frames(1);
    EXPECT_NE(sim.capturedRenderTexture(), ready); // one dye pass per frame: the pair flipped once
    frames(1);
    EXPECT_EQ(sim.capturedRenderTexture(), ready);
    sim.stopSimulation();
    frames(1);
    EXPECT_EQ(sim.capturedRenderTexture(), ready);
}

TEST_F(FluidSimulationRules, aSolverRemovedFromItsRunningObjectStopsStepping) {
    FluidSimulation& sim = makeTank();
    engine::GameObject& tank = sim.gameObject();
    sim.startSimulation();
    frames(1);
    engine::GameObject::destroy(sim); // the object and its subscriptions stay
    frames(3);
    EXPECT_EQ(tank.getComponent<FluidSimulation>(), nullptr);
}

TEST_F(FluidSimulationRules, theSolverRunsOnAnOpenGLEsContext) {
    std::string error;
    auto es = testgl::openES(error);
    ASSERT_TRUE(es) << error;
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    sim.splat(Color{0.1f, 0.6f, 0.9f, 1.0f}, texelCentre(16, 16), {0.01f, 0.0f});
    frames(2);
    const Color centre = readBack(*sim.capturedRenderTexture())->getPixel(16, 16);
    EXPECT_NEAR(centre.g, 0.6f, 0.02f);
    EXPECT_NEAR(centre.a, 1.0f, 0.02f);
    EXPECT_GT(fieldMax(*readBack(*sim.velocity()->get())), 10.0f);
}

TEST(FluidSimulationDefaults, withoutASettingsAssetTheSolverUsesTheDefaults) {
    testgl::window();
    engine::Application app;
    engine::LogCapture log;
    auto& object = engine::GameObject::create("Tank");
    object.addComponent<engine::MeshRenderer>();
    FluidSimulation& sim = object.addComponent<FluidSimulation>();
    app.frame(1.0 / 60.0);
    EXPECT_EQ(log.count("Could not find a FluidConfig"), 1);
    EXPECT_EQ(sim.capturedRenderTexture()->width(), 1024);
    EXPECT_EQ(sim.velocity()->width(), 1024);
    EXPECT_EQ(sim.curlTarget()->format(), engine::RenderTextureFormat::RHalf);
}
