// The solver's rules on the real GL path: when splats count, what each kind of splat touches,
// resets, the output material, and time scale 0.
#include "FluidFixture.h"
#include "engine/render/Graphics.h"
#include "fluid/SimulatedMaterial.h"

#include <gtest/gtest.h>

#include <limits>

using engine::Color;
using testgl::readBack;

using FluidSimulationRules = FluidFixture;

TEST_F(FluidSimulationRules, splatsBeforeTheFirstStartChangeNothing) {
    FluidSimulation& sim = makeTank();
    // The handles are kept as well as the contents: a pass that swapped a pair without changing a
    // texel would still show as a different current target.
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
    // Splats depend on the simulation having been started once, not on it running now, so this one
    // must still land.
    sim.stopSimulation();
    sim.splat(Color{1, 0, 0, 1}, {0.5f, 0.5f}, {0.0f, 0.0f});
    // The point 0.5 lies on the corner between texels 15 and 16, half a texel from the centre of
    // 16, so the colour there is a shade under full and the bound is 0.99.
    EXPECT_GT(readBack(*sim.capturedRenderTexture())->getPixel(16, 16).r, 0.99f);
}

TEST_F(FluidSimulationRules, aStirringSplatTouchesTheVelocityOnly) {
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    const auto dye = sim.capturedRenderTexture();
    const auto velocityBefore = sim.velocity()->get();
    // The clear colour is what makes this a stir. The splat is aimed at a texel's centre so that
    // the value read there is the peak.
    sim.splat(Color::clear(), texelCentre(16, 16), {0.01f, 0.0f});
    EXPECT_EQ(sim.capturedRenderTexture(), dye); // not even swapped
    EXPECT_EQ(sim.velocity()->get(), velocityBefore); // drawn in place, over the splat's square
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
    // 0.02 × 3000 = 60, in the green channel because that holds the vertical velocity. A stir with
    // the same input would give 120.
    EXPECT_NEAR(readBack(*sim.velocity()->get())->getPixel(16, 16).g, 60.0f, 0.1f);
}

TEST_F(FluidSimulationRules, aSplatDrawnOverItsSquareEqualsTheFullTargetSplatTexelForTexel) {
    // Set before makeTank, whose frame creates the targets. The dye then has 64 texels a side and
    // the velocity 32, so one splat covers a different square on each.
    config->dyeResolution = 64; // the dye's square is worked out on its own grid
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    for (int i = 0; i < 3; ++i) { // fields with something in them everywhere near the splats
        sim.splat(Color{0.2f, 0.7f, 0.4f, 1}, {0.3f + 0.2f * static_cast<float>(i), 0.5f}, {0.01f, 0.02f});
        sim.splat(Color::clear(), {0.5f, 0.3f + 0.2f * static_cast<float>(i)}, {-0.02f, 0.01f});
        frames(1);
    }
    // A material apart from the solver's own, so setting its values here cannot change how the
    // solver draws. The reference below points into it, so it has to outlive the lambda's calls.
    SimulatedMaterial full(engine::Shader::find("Hidden/FluidSim"));
    engine::Material& m = *full.material;
    // The splat as one full-target pass of the shader blended onto a copy of `field`: a force is
    // added, a colour laid over the dye with its own alpha.
    auto fullSplat = [&](const engine::RenderTexture& field, const glm::vec4& color, glm::vec2 at, float radius) {
        // The copy takes the field's size and format, so both results round alike; without that
        // the exact comparison below could not hold.
        auto copy = std::make_shared<engine::RenderTexture>(field.width(), field.height(), field.format(), "copy");
        engine::Graphics::blit(field, *copy);
        m.setFloat("aspectRatio", 1.0f);
        m.setVector("targetPoint", {at.x, at.y, 0.0f, 0.0f});
        m.setVector("color", color);
        m.setFloat("radius", radius);
        // The fourth component picks the blend: a force comes with 0 and is added, while a colour
        // with alpha 0.4 is laid over at that weight.
        const engine::PassBlend blend = color.w > 0.0f ? engine::PassBlend{engine::PassBlend::Mode::Over, color.w}
                                                       : engine::PassBlend{engine::PassBlend::Mode::Add};
        // The rectangle is the whole copy, the very thing the solver's smaller square is measured
        // against.
        engine::Graphics::blit(*copy, m, full.passSplat, {0, 0, copy->width(), copy->height()}, blend);
        return readBack(*copy);
    };
    struct Case {
        Color color;
        glm::vec2 at, velocity;
    };
    const Case cases[] = {
        {{0.9f, 0.1f, 0.3f, 1.0f}, {0.5f, 0.5f}, {0.01f, -0.01f}},  // a pour in the middle
        {Color::clear(), {0.45f, 0.6f}, {0.02f, 0.0f}},              // a stir
        {{0.1f, 0.3f, 0.9f, 1.0f}, {0.02f, 0.97f}, {0.0f, 0.02f}},   // at a corner: the square is clipped
        {{0.6f, 0.6f, 0.1f, 0.4f}, {0.7f, 0.35f}, {0.01f, 0.01f}},   // a translucent colour
    };
    for (const Case& c : cases) {
        const bool stir = c.color == Color::clear();
        // For the first case this gives 0.01 × 3000 = 30 and -30; for the stir, 0.02 × 6000 = 120.
        const glm::vec2 force = c.velocity * (stir ? 6000.0f : 3000.0f);
        // A stir is narrower as well as stronger: it uses 0.53 of the configured radius.
        const float radius = config->splatRadius * (stir ? 0.53f : 1.0f);
        // Both references and the copy of the dye are taken before the splat, since it draws into
        // the very targets they start from.
        const auto velocity = fullSplat(*sim.velocity()->get(), {force.x, force.y, 0.0f, 0.0f}, c.at, radius);
        const auto dye = fullSplat(*sim.capturedRenderTexture(), {c.color.r, c.color.g, c.color.b, c.color.a}, c.at, radius);
        const auto dyeBefore = readBack(*sim.capturedRenderTexture());
        sim.splat(c.color, c.at, c.velocity);
        // The tolerance is zero on purpose: a square cut one texel too small would leave only a
        // faint difference at its rim.
        EXPECT_EQ(maxDifference(*readBack(*sim.velocity()->get()), *velocity), 0.0f) << c.at.x << ", " << c.at.y;
        // A stir is held against the dye as it was, a pour against the full-target result.
        EXPECT_EQ(maxDifference(*readBack(*sim.capturedRenderTexture()), stir ? *dyeBefore : *dye), 0.0f)
            << c.at.x << ", " << c.at.y;
    }
}

TEST_F(FluidSimulationRules, aSplatFarOffTheTankOrAtNoNumberLeavesTheFieldsAlone) {
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first point is plainly off the tank. 1e30 is larger than any int a texel index could be,
    // and NaN fails every ordered comparison, so a check asking only whether a point is too low or
    // too high would let it through.
    for (glm::vec2 at : {glm::vec2(50.0f, 0.5f), glm::vec2(-1e30f, 1e30f), glm::vec2(nan, 0.5f)}) {
        sim.splat(Color{1, 0, 0, 1}, at, {0.01f, 0.0f});
        sim.splat(Color::clear(), at, {0.01f, 0.0f});
    }
    EXPECT_EQ(maxAbs(*readBack(*sim.capturedRenderTexture())), 0.0f);
    EXPECT_EQ(fieldMax(*readBack(*sim.velocity()->get())), 0.0f);
}

TEST_F(FluidSimulationRules, theDyeNeverLeavesTheRangeOfThePouredColours) {
    // Poured again and again on one spot (black dye), a colour converges to itself, never beyond;
    // one with alpha 0 pours nothing, whatever its channels say, and still pushes the liquid.
    const Color poured[] = {{0.5f, 0.2f, 0.1f, 0.0f}, {0.5f, 0.2f, 0.1f, 0.5f}, {0.9f, 0.8f, 0.7f, 1.0f}};
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    for (const Color& c : poured) {
        // Each colour starts from black dye and still liquid, otherwise the bounds would be judged
        // against what the previous colour left.
        sim.resetRenderTextures();
        // No frame runs between the splats, so blending alone decides the result. With alpha 0.5
        // each pour closes half the gap at the centre: red goes 0.25, 0.375, 0.4375 and on towards
        // 0.5, and after thirty the rest is far below the tolerance.
        for (int i = 0; i < 30; ++i) sim.splat(c, texelCentre(16, 16), {0.01f, 0.0f});
        const auto dye = readBack(*sim.capturedRenderTexture());
        for (const Color& t : dye->getPixels()) {
            ASSERT_LE(t.r, c.r + 2e-3f) << c.a;
            ASSERT_LE(t.g, c.g + 2e-3f) << c.a;
            ASSERT_LE(t.b, c.b + 2e-3f) << c.a;
            ASSERT_LE(t.a, c.a + 2e-3f) << c.a;
            ASSERT_GE(std::min({t.r, t.g, t.b, t.a}), 0.0f) << c.a;
        }
        if (c.a == 0.0f) EXPECT_EQ(maxAbs(*dye), 0.0f);
        else EXPECT_NEAR(dye->getPixel(16, 16).r, c.r, 2e-3f) << c.a; // and it does reach the colour
        // Even at the lower factor a splat adds 0.01 × 3000 = 30, so thirty of them come to 900 or
        // more, with no step in between to damp them.
        EXPECT_GT(fieldMax(*readBack(*sim.velocity()->get())), 100.0f) << c.a;
    }
}

TEST_F(FluidSimulationRules, withoutVorticityTheCurlTargetStaysBlack) {
    config->vorticity = 0;
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    for (int i = 0; i < 10; ++i) {
        // The pushes point up and move sideways along the tank, which leaves a flow with plenty of
        // curl to find.
        sim.splat(Color::clear(), {0.3f + 0.04f * static_cast<float>(i), 0.5f}, {0.0f, 0.02f});
        frames(1);
    }
    // Guards the check after it: in still liquid the curl would be zero anyway, and a black target
    // would prove nothing.
    EXPECT_GT(fieldMax(*readBack(*sim.velocity()->get())), 1.0f);
    EXPECT_EQ(fieldMax(*readBack(*sim.curlTarget())), 0.0f);
}

TEST_F(FluidSimulationRules, resetRestoresTheDefaultDyeAndZeroFieldsInAnyState) {
    auto background = std::make_shared<engine::Texture2D>(4, 4);
    // Alpha 0 under visible channels: the reset has to copy the texture as it is. Blending it by
    // its alpha would lose the colour.
    background->fill(Color{0.2f, 0.4f, 0.6f, 0.0f});
    background->apply();
    FluidSimulation& sim = makeTank(background);
    for (bool running : {true, false}) {
        // Called in both rounds, as splats count only after a start and the round must begin with
        // a running simulation.
        sim.startSimulation();
        sim.splat(Color{1, 0, 0, 1}, {0.4f, 0.4f}, {0.02f, 0.01f});
        frames(3);
        // Stopping only after the steps leaves the fields full, so the reset has real content to
        // clear in the stopped state too.
        if (!running) sim.stopSimulation();
        sim.resetRenderTextures();
        // Both halves of the pair are read: a reset that missed the spare one would bring old dye
        // back at the next swap.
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
        // The reset must leave the material on the current half, or the screen would go on showing
        // a target no longer in use.
        EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture());
        EXPECT_EQ(sim.isSimulating(), running); // a reset neither starts nor stops the simulation
    }
}

TEST_F(FluidSimulationRules, theOutputMaterialAlwaysShowsTheCurrentDye) {
    FluidSimulation& sim = makeTank();
    auto* renderer = sim.gameObject().getComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), sim.outputMaterial()); // this object's own instance
    // The fixture hands over a shared material named "Tank"; the suffix shows that the solver
    // works on its own copy, so setting the texture does not reach others that share the original.
    EXPECT_EQ(renderer->sharedMaterial()->name(), "Tank (Instance)");
    EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture()); // after setup
    sim.startSimulation();
    for (int i = 0; i < 3; ++i) {
        frames(1);
        // Checked after the frame and again after the splat, because either may change which dye
        // target is current.
        EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture());
        sim.splat(Color{0, 0, 1, 1}, {0.5f, 0.5f}, {0.01f, 0.0f});
        EXPECT_EQ(sim.outputMaterial()->mainTexture(), sim.capturedRenderTexture());
    }
}

TEST_F(FluidSimulationRules, atTimeScaleZeroNothingMovesButSplatsStillAdd) {
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    // The time scale is global and outlives the Application; the fixture's TearDown puts it back
    // to 1, even when an assertion ends the test early.
    engine::Time::setTimeScale(0.0f);
    sim.splat(Color{0, 1, 0, 1}, {0.3f, 0.3f}, {0.0f, 0.0f});
    sim.splat(Color::clear(), {0.5f, 0.5f}, {0.03f, 0.03f}); // a strong push
    frames(1);
    const auto before = readBack(*sim.capturedRenderTexture());
    // Texel 9 has its centre at 9.5 / 32 = 0.297, the nearest to the pour at 0.3; further down,
    // texel 22 is the nearest to 0.7 in the same way.
    EXPECT_GT(before->getPixel(9, 9).g, 0.99f);
    // The push left velocities of about 0.03 × 6000 = 180 in the tank, so ten steps with any real
    // time in them would visibly carry the dye off.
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
    // This is also what catches a doubled routine: two dye passes in one frame would flip the pair
    // twice and land on the first target again.
    EXPECT_NE(sim.capturedRenderTexture(), ready); // one dye pass per frame: the pair flipped once
    frames(1);
    EXPECT_EQ(sim.capturedRenderTexture(), ready);
    sim.stopSimulation();
    frames(1);
    // A single step after the stop would have flipped the pair away from this target, so equality
    // means that none ran.
    EXPECT_EQ(sim.capturedRenderTexture(), ready);
}

TEST_F(FluidSimulationRules, aSolverRemovedFromItsRunningObjectStopsStepping) {
    FluidSimulation& sim = makeTank();
    // Taken before the destroy, because the tank is still needed afterwards while the solver's
    // reference may no longer be used.
    engine::GameObject& tank = sim.gameObject();
    sim.startSimulation();
    frames(1);
    engine::GameObject::destroy(sim); // the object and its subscriptions stay
    // Several frames, so that a step left subscribed would run against the removed solver and fail
    // here.
    frames(3);
    EXPECT_EQ(tank.getComponent<FluidSimulation>(), nullptr);
}

TEST_F(FluidSimulationRules, theSolverRunsOnAnOpenGLEsContext) {
    std::string error;
    // The context is held until the end of the body, so both tanks are made, stepped, read back
    // and destroyed while it is open.
    auto es = testgl::openES(error);
    ASSERT_TRUE(es) << error;
    for (PressureSolver solver : {PressureSolver::JACOBI, PressureSolver::MULTIGRID}) {
        // Chosen before the tank is made, so the solver is set up with it from its first frame.
        config->pressureSolver = solver;
        FluidSimulation& sim = makeTank();
        sim.startSimulation();
        sim.splat(Color{0.1f, 0.6f, 0.9f, 1.0f}, texelCentre(16, 16), {0.01f, 0.0f});
        frames(2);
        const Color centre = readBack(*sim.capturedRenderTexture())->getPixel(16, 16);
        // Wider than the 2e-3 used right after a pour, since two steps of flow have moved and
        // resampled the dye by now.
        EXPECT_NEAR(centre.g, 0.6f, 0.02f);
        EXPECT_NEAR(centre.a, 1.0f, 0.02f);
        EXPECT_GT(fieldMax(*readBack(*sim.velocity()->get())), 10.0f);
        // A pressure solver that failed quietly on this context would leave the target black, and
        // the dye checks above might still pass.
        EXPECT_GT(fieldMax(*readBack(*sim.pressure()->get())), 0.1f) << "multigrid " << (solver == PressureSolver::MULTIGRID);
        // The tank goes, and a frame runs, before the next round, so the two solvers are not
        // stepped side by side.
        engine::GameObject::destroy(sim.gameObject());
        frames(1);
    }
}

// A plain TEST, because the fixture registers a FluidConfig in its SetUp and this case needs there
// to be none.
TEST(FluidSimulationDefaults, withoutASettingsAssetTheSolverUsesTheDefaults) {
    // With no fixture to do it, the window is asked for first; the solver needs a GL context when
    // it creates its targets.
    testgl::window();
    engine::Application app;
    // In place before the component is added, so the message is caught whether it comes from
    // adding it or from the first frame.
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
