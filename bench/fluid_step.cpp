// fluid_step — what one solver step costs against the passes it is made of.
//
// For square sizes 256, 512 and 1024 (dye and simulation alike, every other setting the default):
// the time of one step, of one trivial full-screen copy pass (RGBA16F, and each pass's own
// format), and their ratio; then one step with the game's own settings (assets/fluid.json), the
// read-back of a 1024² RGBA16F dye into floats against a memcpy of the same bytes, and the heap
// allocations the steps make after the first frame. Every timing is bracketed by glFinish. Run it
// by hand: it prints a table and never fails.
#include "support/AllocationCounter.h"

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
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimulation.h"
#include "app/AssetPaths.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double medianMs(int runs, F&& work) {
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        engine::Graphics::finish();
        const auto t0 = Clock::now();
        work();
        engine::Graphics::finish();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

double copyPassMs(int size, engine::RenderTextureFormat format, engine::Material& copy) {
    engine::RenderTexture source(size, size, format, "source"), target(size, size, format, "target");
    engine::Graphics::clear(source, {0.5f, 0.5f, 0.5f, 1.0f});
    copy.setMainTexture(std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>{}, &source));
    engine::Graphics::blit(target, copy, 0); // warm-up: compile, allocate
    const double ms = medianMs(15, [&] { engine::Graphics::blit(target, copy, 0); });
    copy.setMainTexture(nullptr);
    return ms;
}

// A running solver, warmed up by a splat and a first step; `useSettings` registers the
// FluidConfig it is made with (after the Application, which starts with no assets).
struct Tank {
    template <typename UseSettings>
    explicit Tank(UseSettings&& useSettings) {
        useSettings();
        auto& object = engine::GameObject::create("Tank");
        object.addComponent<engine::MeshRenderer>().setSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::find("Pourtide/Unlit"), "Liquid"));
        sim = &object.addComponent<FluidSimulation>();
        app.frame(1.0 / 60.0);
        sim->startSimulation();
        sim->splat({1, 0, 0, 1}, {0.5f, 0.5f}, {0.01f, 0.02f});
        sim->step(1.0f / 60.0f); // first frame: programs linked, uniforms indexed
    }
    double stepMs() { return medianMs(15, [&] { sim->step(1.0f / 60.0f); }); }

    engine::Application app;
    FluidSimulation* sim = nullptr;
};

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
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("llvmpipe threads: %s\n\n", threads ? threads : "all cores");
    std::printf("%6s %10s %12s %8s %12s %14s %14s\n", "size", "step ms", "copy ms", "passes", "ratio",
                "matched copy", "ratio matched");

    long long allocationsAfterFirst = 0;
    for (int size : {256, 512, 1024}) {
        auto config = std::make_shared<FluidConfig>();
        config->simResolution = size;
        config->dyeResolution = size;
        Tank tank([&] { engine::Resources::add<FluidConfig>("FluidConfig", config); });
        const long long before = bench::allocationCount();
        for (int i = 0; i < 15; ++i) tank.sim->step(1.0f / 60.0f);
        allocationsAfterFirst += bench::allocationCount() - before;
        const double step = tank.stepMs();

        engine::Material copy(engine::Shader::find("Hidden/Blit"), "copy");
        using F = engine::RenderTextureFormat;
        const double rgba = copyPassMs(size, F::RGBAHalf, copy);
        const double rg = copyPassMs(size, F::RGHalf, copy);
        const double r = copyPassMs(size, F::RHalf, copy);
        // The default step: CURL, DIVERGENCE, CLEAR, PRESSURE (R16F); VORTICITY, GRADIENT_SUBTRACT,
        // velocity ADVECTION (RG16F); dye ADVECTION (RGBA16F).
        const int passes = 8;
        const double matched = 4 * r + 3 * rg + rgba;
        std::printf("%6d %10.2f %12.2f %8d %12.2f %14.2f %14.2f\n", size, step, rgba, passes, step / (passes * rgba),
                    matched, step / matched);
    }

    // The game's own settings, as the tank runs them.
    {
        bool registered = false;
        Tank tank([&] { registered = registerFluidConfig(defaultAssetsDir() + "/fluid.json", error); });
        if (!registered) {
            std::fprintf(stderr, "fluid_step: %s\n", error.c_str());
            return 1;
        }
        const FluidConfig& settings = FluidConfig::Instance();
        const int passes = (settings.vorticity > 0 ? 2 : 0) + 5 + std::max(settings.pressureItertaion, 0);
        std::printf("\ngame settings (%d^2 simulation, %d^2 dye, %d passes): %.2f ms a step\n", settings.simResolution,
                    settings.dyeResolution, passes, tank.stepMs());
    }

    // Read-back of a 1024² RGBA16F dye into floats, against copying the same float bytes.
    {
        engine::RenderTexture dye(1024, 1024, engine::RenderTextureFormat::RGBAHalf, "dye");
        engine::Graphics::clear(dye, {0.2f, 0.4f, 0.6f, 1.0f});
        engine::Texture2D buffer(1024, 1024, engine::TextureFormat::RGBAFloat, "buffer");
        const std::size_t bytes = 1024u * 1024u * 4u * sizeof(float);
        std::vector<char> from(bytes, 1), to(bytes, 0);
        const double readBack = medianMs(9, [&] {
            engine::Graphics::setActiveRenderTarget(&dye);
            buffer.readPixels(0, 0, 1024, 1024, 0, 0);
            engine::Graphics::setActiveRenderTarget(nullptr);
        });
        const double copy = medianMs(9, [&] { std::memcpy(to.data(), from.data(), bytes); });
        std::printf("\nread-back 1024^2 RGBA16F -> float: %.2f ms; memcpy of %zu MB: %.2f ms; ratio %.2f\n", readBack,
                    bytes >> 20, copy, readBack / copy);
    }
    std::printf("heap allocations in the steps after the first frame: %lld\n", allocationsAfterFirst);
    return 0;
}
