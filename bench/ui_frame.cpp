// ui_frame — the CPU cost of laying out and drawing 500 UI elements per frame (cards, labels and
// a few fading badges, as a busy shop screen has) while a finger is held and moves over them (the
// input phase hit tests it every frame), and the heap allocations of a steady frame (the target
// is none).
//
//   BM_UiFrame500_Layout     the whole frame with the UI pass, no GPU: layout, text, batching
//   BM_UiFrame500_Draw       the same into an offscreen window (GL submission on Mesa)
//   BM_UiFrame500_DrawFinish the same, waiting for the GPU (software rasteriser) to finish
#include "support/AllocationCounter.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/window/Window.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTweens.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string assetsDir() {
    return (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "assets").string();
}

// 500 graphics: 125 cards of a sliced panel, a title, a price label and a badge (a quarter of
// the badges fade in and out all the time, and five prices count up and down).
void buildScreen() {
    using namespace engine;
    RectTransform& canvas = UiKit::canvas("Bench");
    for (int i = 0; i < 125; ++i) {
        const glm::vec2 at(-390.0f + static_cast<float>(i % 5) * 195.0f, 880.0f - static_cast<float>(i / 5) * 72.0f);
        Image& card = UiKit::panel(canvas, "Card", {180.0f, 66.0f}, Color(1.0f, 1.0f, 1.0f, 0.9f), 20);
        card.rectTransform().setAnchoredPosition(at);
        UiKit::label(card.transform(), "Tank " + std::to_string(i), 22.0f, Color(0.2f, 0.2f, 0.35f, 1.0f), {170.0f, 30.0f})
            .rectTransform().setAnchoredPosition({0.0f, 12.0f});
        Text& price = UiKit::label(card.transform(), "1000", 20.0f, Color(0.9f, 0.6f, 0.1f, 1.0f), {170.0f, 30.0f}, true);
        price.rectTransform().setAnchoredPosition({0.0f, -14.0f});
        if (i % 25 == 0) // a counting label (coins paid, a bar's percent) lays out again every frame
            tweenValue(price, 0, 9999, 1.5f, [&price](int v) {
                char digits[8];
                const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                price.setText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
            }).setLoops(-1, LoopType::Yoyo);
        Image& badge = UiKit::panel(card.transform(), "Badge", {24.0f, 24.0f}, Color(0.3f, 0.8f, 0.5f, 1.0f), 12);
        badge.rectTransform().setAnchoredPosition({78.0f, 20.0f});
        if (i % 4 == 0) tweenFade(badge, 0.2f, 0.7f).setLoops(-1, LoopType::Yoyo);
    }
}

void runFrames(benchmark::State& state, bool withWindow, bool finish) {
    std::unique_ptr<engine::Window> window;
    if (withWindow) {
        std::string error;
        engine::WindowDesc desc;
        desc.headless = true;
        window = engine::Window::open(desc, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        engine::Shader::addSearchPath(assetsDir() + "/shaders");
    }
    engine::Font::addSearchPath(assetsDir() + "/fonts");
    engine::Screen::setSize({540.0f, 960.0f});
    {
        engine::Application app;
        engine::Input::install(app);
        engine::UiEventSystem::install(app);
        if (window) app.addPhaseHandler(engine::FramePhase::Render3D, [&] { window->beginFrame(0.1f, 0.1f, 0.2f); });
        engine::UiRenderer::install(app);
        buildScreen();
        // A finger held on the cards, sweeping across them: input and the UI event system work
        // every frame.
        const glm::vec2 centre = engine::Screen::size() * 0.5f;
        int step = 0;
        auto moveFinger = [&] {
            const float x = centre.x + 200.0f * static_cast<float>((step++ % 64) - 32) / 32.0f;
            engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Move, 0, {x, centre.y}});
        };
        engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Down, 0, centre});
        for (int i = 0; i < 120; ++i) { // glyphs rasterised, memory reserved
            moveFinger();
            app.frame(1 / 60.0);
        }

        const long long allocationsBefore = bench::allocationCount();
        long long frames = 0;
        for (auto _ : state) {
            moveFinger();
            app.frame(1 / 60.0);
            if (finish) engine::Graphics::finish();
            ++frames;
        }
        const long long allocations = bench::allocationCount() - allocationsBefore;
        const auto& stats = engine::UiRenderer::lastFrame();
        state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
        state.counters["elements"] = stats.elements;
        state.counters["quads"] = stats.quads;
        state.counters["draw_calls"] = stats.drawCalls;
    }
}

void BM_UiFrame500_Layout(benchmark::State& state) { runFrames(state, false, false); }
void BM_UiFrame500_Draw(benchmark::State& state) { runFrames(state, true, false); }
void BM_UiFrame500_DrawFinish(benchmark::State& state) { runFrames(state, true, true); }

BENCHMARK(BM_UiFrame500_Layout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame500_Draw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame500_DrawFinish)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
