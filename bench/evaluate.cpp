// evaluate — what scoring a dipped object costs.
//
// One ΔE*ab call; one frame's budget of the evaluation walk (4000 on-object texels against 6
// goal colours, each goal converted once per stage) against 4000 × 6 single calls, the cost the
// budget would have if every comparison converted both colours; the read-back of a 1024² dye
// field; and the heap allocations of the sampling frames of a real evaluation (a 1024² dye, a
// 256² mask, everything on the object). Run by hand: it prints a table and never fails.
#include "support/AllocationCounter.h"
#include "support/BenchWindow.h"

#include "app/AssetPaths.h"
#include "core/PaintableObject.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/window/Window.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimulation.h"
#include "painting/ColorUtility.h"
#include "painting/DyeCoverageWalk.h"
#include "painting/EvaluateResult.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Color;

template <typename F>
double medianSeconds(int runs, F&& work) {
    std::vector<double> s;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        work();
        s.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
}

std::vector<Color> randomColors(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    std::vector<Color> colors(n);
    for (Color& c : colors) c = {channel(rng), channel(rng), channel(rng), 1.0f};
    return colors;
}

const std::vector<Color> GOALS = {{0.9f, 0.1f, 0.1f}, {0.1f, 0.2f, 0.9f}, {1.0f, 0.85f, 0.1f},
                                  {0.2f, 0.8f, 0.3f}, {0.6f, 0.2f, 0.7f}, {1.0f, 0.5f, 0.0f}};

double deltaENanoseconds() {
    const std::vector<Color> a = randomColors(4096, 1), b = randomColors(4096, 2);
    const int rounds = 200;
    const double s = medianSeconds(7, [&] {
        for (int r = 0; r < rounds; ++r)
            for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(ColorUtility::deltaEDifference(a[i], b[i]));
    });
    return s / (rounds * static_cast<double>(a.size())) * 1e9;
}

// The walk over a 1024² dye of random dyed colours through a 256² mask opaque everywhere.
struct WalkInput {
    std::vector<Color> mask = std::vector<Color>(256 * 256, Color::white());
    std::vector<float> dye;
    std::vector<glm::vec3> goalLabs;
    WalkInput() {
        const std::vector<Color> colors = randomColors(1024 * 1024, 3);
        dye.reserve(colors.size() * 4);
        for (const Color& c : colors) dye.insert(dye.end(), {c.r, c.g, c.b, 1.0f});
        for (const Color& g : GOALS) goalLabs.push_back(ColorUtility::rgbToCieLAB(g));
    }
};

double budgetMilliseconds(const WalkInput& in) {
    return medianSeconds(15, [&] {
        DyeCoverageWalk walk(in.mask, 256, in.dye.data(), 1024, in.goalLabs, 45.0f);
        walk.run(); // stops after 4000 dyed texels
        benchmark::DoNotOptimize(walk.matching());
    }) * 1e3;
}

// The same 4000 texels compared as single calls, both colours converted every time.
double singleCallsMilliseconds(const WalkInput& in) {
    return medianSeconds(15, [&] {
        int matching = 0;
        for (int n = 0; n < DyeCoverageWalk::TEXELS_PER_FRAME; ++n) {
            const int i = n / 256, j = n % 256;
            const float* t = in.dye.data() + 4 * (static_cast<std::size_t>(4 * i) + static_cast<std::size_t>(4 * j) * 1024);
            const Color p(t[0], t[1], t[2], t[3]);
            float best = std::numeric_limits<float>::max();
            for (const Color& g : GOALS) best = std::min(best, ColorUtility::deltaEDifference(p, g));
            matching += best < 45.0f;
        }
        benchmark::DoNotOptimize(matching);
    }) * 1e3;
}

} // namespace

int main() {
    const auto window = openBenchWindow("evaluate");
    if (!window) return 1;

    const double deltaE = deltaENanoseconds();
    const WalkInput input;
    const double budget = budgetMilliseconds(input);
    const double singles = singleCallsMilliseconds(input);
    const double predicted = 4000.0 * 6.0 * deltaE * 1e-6;

    // A real evaluation: the read-back, then the sampling frames.
    double readBack = 0.0;
    long long samplingAllocations = 0;
    int samplingFrames = 0;
    {
        engine::Application app;
        engine::Log::setEnabled(false);
        auto config = std::make_shared<FluidConfig>();
        config->simResolution = 128;
        config->dyeResolution = 1024;
        engine::Resources::add<FluidConfig>("FluidConfig", config);
        auto& tank = engine::GameObject::create("Tank");
        tank.addComponent<engine::MeshRenderer>().setSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::find("Hidden/Blit"), "Tank"));
        auto& sim = tank.addComponent<FluidSimulation>();
        auto& evaluator = tank.addComponent<EvaluateResult>();
        app.frame(1.0 / 60.0);
        engine::Graphics::clear(*sim.capturedRenderTexture(), {0.2f, 0.4f, 0.6f, 1.0f});

        PaintableObject record;
        for (const Color& g : GOALS) record.targetColors.push_back({g, 1.0f});
        auto mask = std::make_shared<engine::Texture2D>(256, 256);
        mask->fill(Color::white());
        record.uvPositionTex = engine::AssetRef<engine::Texture2D>(mask);
        evaluator.setupPaintableObject(record);

        auto buffer = std::make_shared<engine::Texture2D>(1024, 1024, engine::TextureFormat::RGBAFloat);
        readBack = medianSeconds(9, [&] {
            engine::Graphics::setActiveRenderTarget(sim.capturedRenderTexture().get());
            buffer->readPixels(0, 0, 1024, 1024, 0, 0);
            engine::Graphics::setActiveRenderTarget(nullptr);
        }) * 1e3;

        app.frame(1.0 / 60.0); // a frame like the sampling ones, so the frame's own buffers are grown
        evaluator.evaluateDyeWithColor();
        while (evaluator.isEvaluating()) {
            const long long before = bench::allocationCount();
            app.frame(1.0 / 60.0);
            // The frame that finishes builds the result; the sampling frames must not allocate.
            if (evaluator.isEvaluating()) samplingAllocations += bench::allocationCount() - before, ++samplingFrames;
        }
    }

    std::printf("%-52s %12s %10s\n", "measure", "value", "target");
    std::printf("%-52s %9.1f ns %10s\n", "one deltaEDifference call", deltaE, "<= 25 ns");
    std::printf("%-52s %9.3f ms %10s\n", "one frame's budget: 4000 texels x 6 goals (the walk)", budget, "<= 1 ms");
    std::printf("%-52s %9.3f ms %10s\n", "4000 x 6 single calls, measured", singles, "");
    std::printf("%-52s %9.3f ms %10s\n", "4000 x 6 x the single-call time", predicted, "");
    std::printf("%-52s %12.2f %10s\n", "ratio walk / (4000 x 6 x single call)", budget / predicted, "");
    std::printf("%-52s %9.2f ms %10s\n", "read-back of the 1024^2 RGBA16F dye into floats", readBack, "");
    std::printf("%-52s %12lld %10s\n", "heap allocations in the sampling frames", samplingAllocations, "0");
    std::printf("%-52s %12d %10s\n", "sampling frames (65536 texels / 4000)", samplingFrames, "");
    return 0;
}
