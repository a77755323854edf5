#pragma once
// Application — the frame loop, the scene it runs, and the hooks of the platform layers.
//
// One frame:
//   poll events → time → start of new components → input handlers → update → per-frame streams →
//   routines → tweens → lateUpdate → render 3D, then UI → present → end-of-frame destruction.
// The core knows nothing of streams, routines, tweens, windows, GL or input devices: those layers
// add handlers to the phases they own. Streams, routines and tweens run in every Application, so
// each registers an `EngineLayer` once (before main) and every Application installs it when made;
// the others install themselves on the Application they are given. Tests make an Application and
// call `frame(1/60.0)`; nothing sleeps.
#include "engine/core/Scene.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

enum class FramePhase { PollEvents, Input, Streams, Routines, Tweens, Render3D, RenderUI, Present, EndOfFrame };

class Application;

// A layer every Application runs: `install` adds its phase handlers to a new Application;
// `reset` drops what the layer holds, before it is installed and when the Application ends (after
// its scene is gone), so one run never sees another's leftovers.
struct EngineLayer {
    void (*install)(Application& app);
    void (*reset)();
};

class Application {
public:
    using StartupHook = std::function<void()>;
    using PhaseHandler = std::function<void()>;

    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application; there is exactly one at a time.
    static Application& instance();
    static bool exists();
    // Tells one run of an Application from the next (assets built in one run are gone in the next).
    static unsigned long long runId() { return runId_; }

    // Registers a layer for every Application made from now on. Returns true, so a layer can
    // register from a static initialiser in the file that holds it.
    static bool addEngineLayer(EngineLayer layer);

    // Start-up: hooks registered here run once, in order, from `startup()`, before the first scene.
    static void addStartupHook(StartupHook hook);
    void startup();
    void loadScene(const Scene::Builder& build) { scene_.load(build); }

    // One frame of `realDelta` seconds of real time.
    void frame(double realDelta);

    // A platform layer's work in a phase, for the Application's life; handlers run in the order added.
    void addPhaseHandler(FramePhase phase, PhaseHandler handler);

    Scene& scene() { return scene_; }

    // Frames per second the loop paces itself to when not running on a fixed delta.
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Tells every component the application quits (onApplicationQuit).
    void notifyQuit() { scene_.notifyQuit(); }
    void notifyFocus(bool focused) { scene_.notifyFocus(focused); }

    // Hands memory that is no longer referenced back to the system (between stages, behind the
    // loading cover).
    static void collectGarbage();

private:
    void runPhase(FramePhase phase);

    struct Handler {
        FramePhase phase;
        PhaseHandler fn;
    };
    static inline int targetFrameRate_ = 60;
    static inline unsigned long long runId_ = 0;

    Scene scene_;
    std::vector<Handler> handlers_;
    bool started_ = false;
    bool quitRequested_ = false;
};

} // namespace engine
