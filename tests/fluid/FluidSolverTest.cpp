// The solver checked as a solver: projection removes divergence (by Jacobi passes, and by
// multigrid V-cycles far faster), advection neither makes nor destroys dye, poured dye reads as
// the poured colour, the walls hold; all of it with either pressure solver.
#include "FluidFixture.h"
#include "engine/render/Graphics.h"
#include "engine/window/GraphicsDevice.h"
#include "fluid/FieldMeasures.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Color;
using testgl::readBack;

namespace {

// CIE L*a*b* (D65) of an sRGB colour.
glm::vec3 lab(const Color& c) {
    auto linear = [](float u) { return u <= 0.04045f ? u / 12.92f : std::pow((u + 0.055f) / 1.055f, 2.4f); };
    const float r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

float deltaE(const Color& a, const Color& b) { return glm::length(lab(a) - lab(b)); }

} // namespace

// The tests that hold whichever pressure solver the settings choose.
class FluidSolvers : public FluidFixture, public ::testing::WithParamInterface<PressureSolver> {
protected:
    void SetUp() override {
        FluidFixture::SetUp();
        config->pressureSolver = GetParam();
        config->pressureItertaion = 20;
    }
};

INSTANTIATE_TEST_SUITE_P(BothSolvers, FluidSolvers, ::testing::Values(PressureSolver::JACOBI, PressureSolver::MULTIGRID),
                         [](const auto& info) { return info.param == PressureSolver::JACOBI ? "jacobi" : "multigrid"; });

struct Projection {
    float divergence = 0.0f;
    int passes = 0;
};

class FluidSolver : public FluidFixture {
protected:
    // A push into still liquid, projected by one step with dt = 0 (so nothing moves): the
    // divergence left, and the passes the step drew. The tank is gone afterwards.
    Projection projectOnePush(FluidSimulation& sim) {
        sim.startSimulation();
        engine::Time::setTimeScale(0.0f);
        sim.splat(Color::clear(), {0.5f, 0.5f}, {0.004f, 0.0f});
        Projection result;
        engine::Graphics::observePasses([&](const engine::RenderTexture&, const engine::PixelRect&) { ++result.passes; });
        frames(1);
        engine::Graphics::observePasses({});
        engine::Time::setTimeScale(1.0f);
        result.divergence = relativeDivergence(*readBack(*sim.velocity()->get()));
        engine::GameObject::destroy(sim.gameObject());
        frames(1);
        return result;
    }
};

TEST_F(FluidSolver, pressureIterationsRemoveTheDivergenceOfASplat) {
    config->vorticity = 0;
    config->velocityDissipation = 1.0f;
    config->pressureDissipation = 0.0f;
    config->splatRadius = 0.2f; // a push a few texels wide, as on a full-size grid
    float without = 0.0f, previous = 0.0f;
    for (int iterations : {0, 20, 50}) {
        config->pressureItertaion = iterations;
        FluidSimulation& sim = makeTank();
        sim.startSimulation();
        engine::Time::setTimeScale(0.0f); // dt = 0: the step projects and advects nothing
        sim.splat(Color::clear(), texelCentre(16, 16), {0.004f, 0.0f});
        frames(1);
        engine::Time::setTimeScale(1.0f);
        const float divergence = relativeDivergence(*readBack(*sim.velocity()->get()));
        if (iterations == 0) without = divergence;
        else EXPECT_LT(divergence, previous * 0.7f) << iterations << " iterations";
        previous = divergence;
        engine::GameObject::destroy(sim.gameObject());
        frames(1);
    }
    EXPECT_GT(without, 0.2f); // a push is divergent before projection
    EXPECT_LT(previous, without * 0.35f);
}

// The sum of |value| over a field's first two channels.
float fieldSum(const engine::Texture2D& t) {
    float sum = 0.0f;
    for (const Color& c : t.getPixels()) sum += std::abs(c.r) + std::abs(c.g);
    return sum;
}

TEST_F(FluidSolver, theVelocityAndThePressureKeepTheirDissipationSharesOfThemselves) {
    config->vorticity = 0;
    config->pressureSolver = PressureSolver::JACOBI;
    config->pressureItertaion = 20;
    config->splatRadius = 0.2f;
    const float velocityShare = config->velocityDissipation, pressureShare = config->pressureDissipation;
    ASSERT_LT(velocityShare, 0.5f) << "the settings' own values, well away from 1";
    ASSERT_LT(pressureShare, 0.5f);

    // The velocity: one step of 1/60 s after a push, against the same step keeping all of it.
    const auto velocityAfterOneStep = [this](float dissipation) {
        config->velocityDissipation = dissipation;
        FluidSimulation& sim = makeTank();
        sim.startSimulation();
        sim.splat(Color::clear(), texelCentre(16, 16), {0.004f, 0.0f});
        frames(1);
        const float sum = fieldSum(*readBack(*sim.velocity()->get()));
        engine::GameObject::destroy(sim.gameObject());
        frames(1);
        return sum;
    };
    const float kept = velocityAfterOneStep(velocityShare), all = velocityAfterOneStep(1.0f);
    ASSERT_GT(all, 0.0f);
    EXPECT_NEAR(kept / all, std::pow(velocityShare, 1.0f / 60.0f), 2e-3f);

    // The pressure: a step with no iterations starts from, and keeps, that share of the last one.
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    engine::Time::setTimeScale(0.0f); // nothing moves: only the projection runs
    sim.splat(Color::clear(), texelCentre(16, 16), {0.004f, 0.0f});
    frames(1);
    const float solved = fieldSum(*readBack(*sim.pressure()->get()));
    config->pressureItertaion = 0;
    frames(1);
    const float carried = fieldSum(*readBack(*sim.pressure()->get()));
    engine::Time::setTimeScale(1.0f);
    ASSERT_GT(solved, 0.0f);
    EXPECT_NEAR(carried / solved, pressureShare, 2e-3f);
}

TEST_F(FluidSolver, eachVCycleCutsTheDivergenceAndFarBelowJacobiAtTheSameCost) {
    config->simResolution = config->dyeResolution = 64;
    config->vorticity = 0;
    config->velocityDissipation = 1.0f;
    config->pressureDissipation = 0.0f;
    config->splatRadius = 0.25f;
    config->pressureSolver = PressureSolver::MULTIGRID;
    config->multigridSmoothing = 2;
    Projection previous{1.0f, 0};
    for (int cycles : {1, 2, 3}) {
        config->multigridCycles = cycles;
        const Projection p = projectOnePush(makeTank());
        // The first cycles cut it by four; then it nears what the central differences of the
        // measure leave of a pressure exact on the 5-point stencil.
        EXPECT_LT(p.divergence, previous.divergence * (cycles < 3 ? 0.5f : 0.9f)) << cycles << " V-cycles";
        previous = p;
    }
    EXPECT_LT(previous.divergence, 0.005f);

    // Jacobi passes as many as the three V-cycles drew in all (the step's other passes aside).
    config->pressureSolver = PressureSolver::JACOBI;
    config->pressureItertaion = 0;
    const int otherPasses = projectOnePush(makeTank()).passes;
    config->pressureItertaion = std::min(50, previous.passes - otherPasses);
    const Projection jacobi = projectOnePush(makeTank());
    EXPECT_GE(jacobi.passes, previous.passes);
    EXPECT_GT(jacobi.divergence, 10.0f * previous.divergence);

    // Odd sides all the way down (45, 23, then 12 solved exactly) still take away over 90 % of a
    // push's divergence (about 0.3 before the step).
    config->pressureSolver = PressureSolver::MULTIGRID;
    config->multigridCycles = 2;
    config->simResolution = 45;
    EXPECT_LT(projectOnePush(makeTank()).divergence, 0.02f);
}

TEST_F(FluidSolver, withoutFloatTargetsTheMultigridKeepsHalfFloatsAndStillProjects) {
    config->simResolution = config->dyeResolution = 64;
    config->vorticity = 0;
    config->pressureDissipation = 0.0f;
    config->splatRadius = 0.25f;
    config->pressureSolver = PressureSolver::MULTIGRID;
    engine::GraphicsDevice::setFloatReadBack(false); // a GLES 3.0 device without EXT_color_buffer_float
    FluidSimulation& sim = makeTank();
    engine::GraphicsDevice::setFloatReadBack(true); // read back as floats again
    EXPECT_EQ(sim.pressure()->get()->format(), engine::RenderTextureFormat::RHalf);
    EXPECT_LT(projectOnePush(sim).divergence, 0.03f);
}

TEST_P(FluidSolvers, advectingAUniformDyeNeitherMakesNorDestroysDye) {
    auto uniform = std::make_shared<engine::Texture2D>(2, 2);
    uniform->fill(Color{0.8f, 0.3f, 0.5f, 1.0f});
    uniform->apply();
    FluidSimulation& sim = makeTank(uniform);
    sim.startSimulation();
    for (int i = 0; i < 30; ++i) {
        const float t = static_cast<float>(i) * 0.2f;
        sim.splat(Color::clear(), {0.5f + 0.3f * std::cos(t), 0.5f + 0.3f * std::sin(t)}, {0.01f, -0.01f});
        frames(1);
    }
    EXPECT_GT(fieldMax(*readBack(*sim.velocity()->get())), 10.0f); // it did move
    const auto dye = readBack(*sim.capturedRenderTexture());
    for (const Color& c : dye->getPixels()) {
        ASSERT_NEAR(c.r, 0.8f, 2e-3f);
        ASSERT_NEAR(c.g, 0.3f, 2e-3f);
        ASSERT_NEAR(c.b, 0.5f, 2e-3f);
        ASSERT_NEAR(c.a, 1.0f, 2e-3f);
    }
}

TEST_P(FluidSolvers, aFreshSplatOnBlackReadsAsThePouredColour) {
    const Color poured[] = {{0.91f, 0.18f, 0.22f, 1}, {0.13f, 0.55f, 0.86f, 1}, {0.98f, 0.84f, 0.12f, 1},
                            {0.95f, 0.95f, 0.95f, 1}, {0.05f, 0.05f, 0.05f, 1}};
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    for (const Color& c : poured) {
        sim.resetRenderTextures();
        sim.splat(c, texelCentre(16, 16), {0.01f, 0.0f});
        frames(1); // and one step of the flow it started
        const Color centre = readBack(*sim.capturedRenderTexture())->getPixel(16, 16);
        EXPECT_LT(deltaE(centre, c), 5.0f) << c.r << " " << c.g << " " << c.b;
        EXPECT_GT(centre.a, 0.99f);
    }
}

TEST_P(FluidSolvers, theWallsKeepDyeInsideTheTank) {
    // A hard push at a wall: the velocity normal to the wall is zero in its edge texels and the
    // dye along the wall stays where it was poured.
    config->velocityDissipation = 1.0f;
    FluidSimulation& sim = makeTank();
    sim.startSimulation();
    sim.splat(Color{0, 0, 1, 1}, texelCentre(1, 16), {0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        sim.splat(Color::clear(), texelCentre(2, 16), {-0.02f, 0.0f});
        frames(1);
    }
    const auto v = readBack(*sim.velocity()->get());
    for (int y = 0; y < 32; ++y) {
        EXPECT_EQ(v->getPixel(0, y).r, 0.0f) << y;
        EXPECT_EQ(v->getPixel(31, y).r, 0.0f) << y;
        EXPECT_EQ(v->getPixel(y, 0).g, 0.0f) << y;
        EXPECT_EQ(v->getPixel(y, 31).g, 0.0f) << y;
    }
    EXPECT_GT(readBack(*sim.capturedRenderTexture())->getPixel(0, 16).b, 0.9f);
}
