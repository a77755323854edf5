#include "app/RunPourtide.h"

#include "core/GameManager.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/input/Screen.h"
#include "engine/platform/DeviceIdentity.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/WindowScreenshot.h"
#include "engine/window/SystemUrlOpener.h"
#include "engine/window/Window.h"
#include "engine/sdk/DesktopSdks.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "app/AssetPaths.h"
#include "app/WindowSize.h"
#include "scene/GameStartup.h"
#include "scene/SceneCatalog.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "pourtide: %s\n", message.c_str());
    return 1;
}

fs::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pourtide";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "pourtide";
    return fs::path(".pourtide");
}

std::optional<std::string> loadSettings(const CommandLine& options, const fs::path& assets) {
    auto& settings = engine::Settings::global();
    if (auto error = settings.loadFile(assets / "settings.json")) return error;
    for (const auto& file : options.configFiles)
        if (auto error = settings.loadFile(file)) return error;
    for (const auto& assignment : options.overrides)
        if (auto error = settings.applyOverride(assignment)) return error;
    return std::nullopt;
}

// Paces a free-running loop to the target frame rate on the wall clock and measures real deltas.
class FrameClock {
public:
    explicit FrameClock(double fixedDt) : fixedDt_(fixedDt), last_(Clock::now()) {}

    double nextDelta() {
        if (fixedDt_ > 0.0) return fixedDt_;
        const auto target = last_ + std::chrono::duration<double>(1.0 / engine::Application::targetFrameRate());
        if (Clock::now() < target) std::this_thread::sleep_until(target);
        const auto now = Clock::now();
        // A stall (a debugger, a dragged window) is not a frame of a whole second.
        const double delta = std::min(std::chrono::duration<double>(now - last_).count(), 0.1);
        last_ = now;
        return delta;
    }

private:
    using Clock = std::chrono::steady_clock;
    double fixedDt_;
    Clock::time_point last_;
};

} // namespace

int runPourtide(const CommandLine& options) {
    // A script is read before anything is written: a refused one leaves the data directory alone.
    std::unique_ptr<engine::InputReplay> replay;
    if (!options.script.empty()) {
        std::string error;
        auto script = engine::InputScript::load(options.script, error);
        if (!script) return fail(error);
        replay = std::make_unique<engine::InputReplay>(std::move(*script));
    }
    std::shared_ptr<engine::Texture2D> dyePicture;
    if (!options.dye.empty()) {
        std::string error;
        dyePicture = engine::Texture2D::loadPNG(options.dye, error);
        if (!dyePicture) return fail(fmt::format("--dye: {}", error));
    }

    const fs::path assets = options.assetsDir.empty() ? fs::path(defaultAssetsDir()) : fs::path(options.assetsDir);
    if (auto error = loadSettings(options, assets)) return fail(*error);
    if (options.seed) engine::Random::seed(*options.seed);

    const fs::path dataDir = options.dataDir.empty() ? defaultDataDir() : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) return fail(fmt::format("cannot make the data directory {}: {}", dataDir.string(), ec.message()));
    engine::PrefsStore prefs(dataDir / "prefs.sqlite");
    engine::Prefs::use(&prefs);

    const auto& settings = engine::Settings::global();
    engine::WindowDesc desc;
    desc.headless = options.headless;
    std::string error;
    if (!applyWindowSize(settings, desc, error)) return fail(error);
    auto window = engine::Window::open(desc, error);
    if (!window) return fail(error);

    int exitCode = 0;
    {
        engine::Application app;
        engine::Shader::addSearchPath((assets / "shaders").string()); // the content's materials name their shaders
        if (!loadGameContent(assets, error)) return fail(error);

        std::optional<engine::InputRecorder> recorder;
        if (!options.record.empty()) recorder.emplace();
        app.addPhaseHandler(engine::FramePhase::PollEvents, [&] {
            window->pollEvents([&](const engine::PointerEvent& event) {
                if (recorder) recorder->record(event, engine::Time::time(), engine::Screen::size());
                engine::Input::handlePointerEvent(event);
            });
            if (window->quitRequested()) app.requestQuit();
            bool focused = false;
            if (window->focusChanged(focused)) app.notifyFocus(focused);
        });
        app.addPhaseHandler(engine::FramePhase::Render3D, [&] { window->beginFrame(0.0f, 0.0f, 0.0f); });
        // ---- engine layers install their phase handlers here ----
        engine::Font::addSearchPath((assets / "fonts").string());
        engine::Input::install(app);
        if (replay) replay->install(app); // beside the window's events, at the same poll
        engine::UiEventSystem::install(app); // after Input: it listens to the fingers
        engine::Renderer::install(app);      // the scene's cameras, after the window is cleared
        engine::UiRenderer::install(app);    // after the 3D pass: the UI is drawn last
        engine::SoundBank::load();
        engine::DeviceIdentitySources identity;
        identity.dataDir = dataDir; // where a machine without a machine id keeps its own
        engine::DeviceIdentity::setSources(std::move(identity));
        engine::installDesktopSdks(settings, dataDir); // after the UI: it adds the advert screen
        // A headless run (tests, CI, screenshots) never starts a browser.
        engine::UrlOpener::setHandler(options.headless ? engine::UrlOpener::Handler{} : engine::openUrlWithSystem);

        long long frame = 0;
        SceneContext context;
        context.headless = options.headless;
        context.dyePicture = dyePicture;
        context.bot = options.bot;
        context.stageLimit = options.stages;
        context.reportPath = options.report;
        context.replaying = replay != nullptr;
        app.addPhaseHandler(engine::FramePhase::Present, [&] { window->present(); });
        // Preferences another process kept locked go again about once a second, not every frame:
        // each attempt may wait a few milliseconds for the lock.
        double nextPrefsRetry = 0.0;
        app.addPhaseHandler(engine::FramePhase::EndOfFrame, [&] {
            if (prefs.unsavedCount() == 0 || engine::Time::realtimeSinceStartup() < nextPrefsRetry) return;
            prefs.retryUnsaved();
            nextPrefsRetry = engine::Time::realtimeSinceStartup() + 1.0;
        });

        registerStartupHooks();
        app.startup();
        if (GameManager::Instance().stageCount() == 0) return fail("the game has no stages to play");
        const SceneEntry* scene = findScene(options.scene);
        if (!scene) return fail(fmt::format("there is no scene \"{}\"", options.scene));
        app.loadScene([&] { scene->build(context); });

        // A headless replay runs on a fixed delta, so that it plays the same every time, and
        // without --frames it ends with its script.
        const bool scripted = replay && options.headless;
        FrameClock clock(options.fixedDt > 0.0 || !scripted ? options.fixedDt : 1.0 / 60.0);
        const bool screenshot = !options.screenshot.empty();
        while (!app.quitRequested() && (options.frames == 0 || frame < options.frames)) {
            if (scripted && options.frames == 0 && replay->finished()) break;
            // Copying the frame costs a full-window blit: only the one the screenshot may be of.
            window->setKeepFrames(screenshot && (options.frames == 0 || frame + 1 == options.frames));
            app.frame(clock.nextDelta());
            ++frame;
        }
        if (!options.screenshot.empty()) {
            const auto shoot = context.screenshot ? context.screenshot : engine::saveWindowScreenshot;
            if (!shoot(options.screenshot, error)) exitCode = fail(error);
        }
        if (recorder && !recorder->finish(engine::Time::time()).save(options.record, error)) exitCode = fail(error);
        app.notifyQuit();
    }
    engine::Prefs::use(nullptr);
    return exitCode;
}
