/*
 * Drives the engine frame by frame and sets the order in which layers, resources and the scene are
 * reset and torn down. Layers and startup hooks sit in process-wide lists that outlast any one
 * Application, while phase handlers belong to the instance and go with it. The constructor resets
 * the layers and then installs them; frame() later reaches their handlers through runPhase().
 */
#include "engine/core/Application.h"

#include "engine/core/Resources.h"
#include "engine/core/Time.h"

#include <cassert>
#include <cstdlib> // on glibc this defines __GLIBC__, tested below

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

Application* g_instance = nullptr;

std::vector<Application::StartupHook>& startupHooks() {
    static std::vector<Application::StartupHook> hooks;
    return hooks;
}

// Function-local: layers register from static initialisers in other files, in no set order.
std::vector<EngineLayer>& engineLayers() {
    static std::vector<EngineLayer> layers;
    return layers;
}

void resetEngineState() {
    Time::reset();
    for (const EngineLayer& layer : engineLayers()) layer.reset();
}

} // namespace

Application::Application() {
    assert(!g_instance && "one Application at a time");
    g_instance = this;
    ++runId_;
    resetEngineState();
    Resources::clear();
    handlers_.reserve(16);
    for (const EngineLayer& layer : engineLayers()) layer.install(*this);
}

Application::~Application() {
    // Done by hand because scene_ would otherwise be destroyed after this body, when instance() no
    // longer works and the layers are already reset.
    scene_.clear();
    resetEngineState();
    Resources::clear();
    g_instance = nullptr;
}

Application& Application::instance() {
    assert(g_instance && "no Application is running");
    return *g_instance;
}

bool Application::exists() { return g_instance != nullptr; }

bool Application::addEngineLayer(EngineLayer layer) {
    engineLayers().push_back(layer);
    return true;
}

void Application::addStartupHook(StartupHook hook) { startupHooks().push_back(std::move(hook)); }

void Application::startup() {
    if (started_) return;
    // Set before the loop, so a hook that calls startup() returns at once instead of running the
    // hooks again.
    started_ = true;
    for (const auto& hook : startupHooks()) hook();
}

void Application::addPhaseHandler(FramePhase phase, PhaseHandler handler) {
    handlers_.push_back({phase, std::move(handler)});
}

void Application::runPhase(FramePhase phase) {
    for (std::size_t i = 0; i < handlers_.size(); ++i)
        if (handlers_[i].phase == phase) handlers_[i].fn();
}

void Application::frame(double realDelta) {
    runPhase(FramePhase::PollEvents);
    Time::advance(realDelta);
    scene_.runStarts();
    runPhase(FramePhase::Input);
    scene_.runUpdates();
    runPhase(FramePhase::Streams);
    runPhase(FramePhase::Routines);
    runPhase(FramePhase::Tweens);
    scene_.runLateUpdates();
    runPhase(FramePhase::Render3D);
    runPhase(FramePhase::RenderUI);
    runPhase(FramePhase::Present);
    runPhase(FramePhase::EndOfFrame);
    // Last, so what it removes is still there for the render and end-of-frame handlers.
    scene_.runDestructions();
}

void Application::collectGarbage() {
#if defined(__GLIBC__)
    // A pad of 0 keeps no spare room at the top of the heap.
    malloc_trim(0);
#endif
    // Other C libraries (bionic, musl, Apple's) have no such call; their allocators give freed
    // pages back on their own.
}

} // namespace engine
