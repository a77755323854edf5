// fluid_step — what one solver step costs against the passes it is made of, and how much of the
// velocity's divergence it removes.
//
// Rows: the shipped settings (assets/fluid.json) with their multigrid pressure solve and, for
// comparison, with 20 and 40 Jacobi passes; then the settings type's defaults. Each at simulation
// grids of 256, 512 and 1024 (the dye keeps its ratio to the grid, 2:1 shipped, 1:1 by default).
// Columns:
//   step ms     median of 15 steps, bracketed by glFinish
//   passes      the passes one step drew, counted as they are drawn
//   floor ms    one trivial copy pass per drawn pass, each of the same size and format as that pass
//   ratio       step ÷ floor: what the passes' own work costs beyond moving their texels
//   fresh %     divergence left by one step's projection after a splat into still liquid (RMS
//               divergence over RMS speed after the step, relative to before it; the step runs
//               with dt = 0, so advection adds none of its own)
//   poured %    the same for the step after 60 frames of pouring along a loop
// Then the read-back of a 1024² RGBA16F dye into floats against a memcpy of the same bytes, and the
// heap allocations the steps make after the first frame. Run it by hand: it prints a table and
// never fails. Set LP_NUM_THREADS to see another core count, and PROFILE=1 for each target's
// time in a step (every pass waited for, so the sum is above the step).
#include "support/AllocationCounter.h"

#include "app/AssetPaths.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/window/Window.h"
#include "fluid/FieldMeasures.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimulation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using engine::Graphics;
using engine::RenderTextureFormat;

constexpr float FRAME = 1.0f / 60.0f;

template <typename F>
double medianMs(int runs, F&& work) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        Graphics::finish();
        const auto t0 = Clock::now();
        work();
        Graphics::finish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The price of one trivial copy pass into a target of that size and format, measured once.
class CopyFloor {
public:
    double ms(int width, int height, RenderTextureFormat format) {
        const auto key = std::make_tuple(width, height, format);
        if (auto it = cache_.find(key); it != cache_.end()) return it->second;
        engine::RenderTexture source(width, height, format, "source"), target(width, height, format, "target");
        Graphics::clear(source, {0.5f, 0.5f, 0.5f, 1.0f});
        copy_.setMainTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>{}, &source));
        Graphics::blit(target, copy_, 0); // warm-up: compile, allocate
        const double ms = medianMs(15, [&] { Graphics::blit(target, copy_, 0); });
        copy_.setMainTexture(nullptr);
        return cache_[key] = ms;
    }

private:
    engine::Material copy_{engine::Shader::find("Hidden/Blit"), "copy"};
    std::map<std::tuple<int, int, RenderTextureFormat>, double> cache_;
};

// A running solver on its own Application, warmed up by a splat and a first step.
struct Tank {
    // `useSettings` registers the FluidConfig (after the Application, which starts with no assets).
    explicit Tank(const std::function<void()>& useSettings) {
        useSettings();
        auto& object = engine::GameObject::create("Tank");
        object.addComponent<engine::MeshRenderer>().setSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::find("Pourtide/Unlit"), "Liquid"));
        sim = &object.addComponent<FluidSimulation>();
        app.frame(FRAME);
        sim->startSimulation();
        sim->splat({1, 0, 0, 1}, {0.5f, 0.5f}, {0.01f, 0.02f});
        sim->step(FRAME); // first frame: programs linked, uniforms indexed, coarse grids made
    }

    double stepMs() { return medianMs(15, [&] { sim->step(FRAME); }); }
    float divergence() { return relativeDivergence(*readBack(*sim->velocity()->get())); }
    static std::shared_ptr<engine::Texture2D> readBack(engine::RenderTexture& rt) {
        auto tex = std::make_shared<engine::Texture2D>(rt.width(), rt.height(), engine::TextureFormat::RGBAFloat);
        Graphics::setActiveRenderTarget(&rt);
        tex->readPixels(0, 0, rt.width(), rt.height(), 0, 0);
        Graphics::setActiveRenderTarget(nullptr);
        return tex;
    }
    // The share of the divergence the projection of the next step leaves, after a pour splat at
    // `at`. The step runs with dt = 0, so advection moves nothing and only the solver is measured.
    float stepLeaves(glm::vec2 at, glm::vec2 velocity) {
        sim->splat({0.9f, 0.2f, 0.2f, 1}, at, velocity);
        const float before = divergence();
        sim->step(0.0f);
        return divergence() / before;
    }

    engine::Application app;
    FluidSimulation* sim = nullptr;
};

struct Row {
    const char* settings;
    const char* solver;
    std::function<void()> useSettings;
};

void printRow(const Row& row, CopyFloor& floor, long long& allocations) {
    Tank tank(row.useSettings);
    const long long before = bench::allocationCount();
    for (int i = 0; i < 15; ++i) tank.sim->step(FRAME);
    allocations += bench::allocationCount() - before;
    const double step = tank.stepMs();

    std::vector<std::tuple<int, int, RenderTextureFormat>> drawn;
    Graphics::observePasses([&](const engine::RenderTexture& target, const engine::PixelRect& area) {
        drawn.emplace_back(area.width, area.height, target.format());
    });
    tank.sim->step(FRAME);
    Graphics::observePasses({});
    if (std::getenv("PROFILE")) {
        std::map<std::string, double> byName;
        Graphics::finish();
        auto last = Clock::now();
        Graphics::observePasses([&](const engine::RenderTexture& target, const engine::PixelRect&) {
            Graphics::finish();
            const auto now = Clock::now();
            byName[target.name()] += std::chrono::duration<double, std::milli>(now - last).count();
            last = now;
        });
        for (int i = 0; i < 5; ++i) tank.sim->step(FRAME);
        Graphics::observePasses({});
        for (const auto& [name, ms] : byName) std::printf("    %-20s %8.2f ms\n", name.c_str(), ms / 5);
    }
    double floorMs = 0.0;
    for (const auto& [w, h, format] : drawn) floorMs += floor.ms(w, h, format);

    // Divergence from a fresh splat, then after a second of pouring along a loop.
    tank.sim->resetRenderTextures();
    const float fresh = tank.stepLeaves({0.5f, 0.5f}, {0.02f, 0.01f});
    tank.sim->resetRenderTextures();
    glm::vec2 point(0.5f + 0.2f, 0.5f);
    glm::vec2 velocity(0.0f);
    for (int i = 1; i <= 61; ++i) {
        const float a = static_cast<float>(i) * 0.1f;
        const glm::vec2 next(0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a));
        velocity = 2.0f * (next - point); // as the splatter measures it, in −1..1 units
        point = next;
        if (i == 61) break;
        tank.sim->splat({0.2f, 0.4f, 0.9f, 1}, point, velocity);
        tank.sim->step(FRAME);
    }
    const float poured = tank.stepLeaves(point, velocity);

    const FluidConfig& c = FluidConfig::Instance();
    std::printf("%-9s %-13s %5d %5d %9.2f %7zu %9.2f %6.2f %8.1f %9.1f\n", row.settings, row.solver, c.simResolution,
                c.dyeResolution, step, drawn.size(), floorMs, step / floorMs, 100.0f * fresh, 100.0f * poured);
}

} // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    engine::WindowDesc desc;
    desc.width = 64;
    desc.height = 64;
    desc.headless = true;
    auto window = engine::Window::open(desc, error);
    if (!window) {
        std::fprintf(stderr, "fluid_step: %s\n", error.c_str());
        return 1;
    }
    engine::Shader::addSearchPath(defaultAssetsDir() + "/shaders");
    const std::string shippedFile = defaultAssetsDir() + "/fluid.json";
    int shippedSim = 0, shippedDye = 0, shippedCycles = 0, shippedSmoothing = 0;
    {
        engine::Application app; // the settings file registers into an Application's resources
        if (!registerFluidConfig(shippedFile, error)) {
            std::fprintf(stderr, "fluid_step: %s\n", error.c_str());
            return 1;
        }
        const FluidConfig& shipped = FluidConfig::Instance();
        shippedSim = shipped.simResolution;
        shippedDye = shipped.dyeResolution;
        shippedCycles = shipped.multigridCycles;
        shippedSmoothing = shipped.multigridSmoothing;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("llvmpipe threads: %s\n\n", threads ? threads : "all cores");
    std::printf("%-9s %-13s %5s %5s %9s %7s %9s %6s %8s %9s\n", "settings", "solver", "sim", "dye", "step ms", "passes",
                "floor ms", "ratio", "fresh %", "poured %");

    CopyFloor floor;
    
    long long allocations = 0;
    const float dyePerSim = static_cast<float>(shippedDye) / static_cast<float>(shippedSim);
    for (int size : {256, 512, 1024}) {
        // The shipped file at this grid size, with the solver asked for.
        auto shipped = [&, size](PressureSolver solver, int iterations) {
            return [&, size, solver, iterations] {
                registerFluidConfig(shippedFile, error);
                FluidConfig& config = FluidConfig::Instance();
                config.simResolution = size;
                config.dyeResolution = std::min(4096, static_cast<int>(std::lround(static_cast<float>(size) * dyePerSim)));
                config.pressureSolver = solver;
                if (solver == PressureSolver::JACOBI) config.pressureItertaion = iterations;
            };
        };
        printRow({"shipped", "multigrid", shipped(PressureSolver::MULTIGRID, 0)}, floor, allocations);
        printRow({"shipped", "jacobi 20", shipped(PressureSolver::JACOBI, 20)}, floor, allocations);
        printRow({"shipped", "jacobi 40", shipped(PressureSolver::JACOBI, 40)}, floor, allocations);
        printRow({"defaults", "jacobi 1", [size] {
                      auto config = std::make_shared<FluidConfig>();
                      config->simResolution = config->dyeResolution = size;
                      engine::Resources::add<FluidConfig>("FluidConfig", std::move(config));
                  }},
                 floor, allocations);
    }
    std::printf("\nshipped multigrid: %d V-cycles, %d smoothing passes a grid\n", shippedCycles, shippedSmoothing);

    // Read-back of a 1024² RGBA16F dye into floats, against copying the same float bytes.
    {
        engine::RenderTexture dye(1024, 1024, RenderTextureFormat::RGBAHalf, "dye");
        Graphics::clear(dye, {0.2f, 0.4f, 0.6f, 1.0f});
        engine::Texture2D buffer(1024, 1024, engine::TextureFormat::RGBAFloat, "buffer");
        const std::size_t bytes = 1024u * 1024u * 4u * sizeof(float);
        std::vector<char> from(bytes, 1), to(bytes, 0);
        const double readBack = medianMs(9, [&] {
            Graphics::setActiveRenderTarget(&dye);
            buffer.readPixels(0, 0, 1024, 1024, 0, 0);
            Graphics::setActiveRenderTarget(nullptr);
        });
        const double copy = medianMs(9, [&] { std::memcpy(to.data(), from.data(), bytes); });
        std::printf("\nread-back 1024^2 RGBA16F -> float: %.2f ms; memcpy of %zu MB: %.2f ms; ratio %.2f\n", readBack,
                    bytes >> 20, copy, readBack / copy);
    }
    std::printf("heap allocations in the steps after the first frame: %lld\n", allocations);
    return 0;
}
