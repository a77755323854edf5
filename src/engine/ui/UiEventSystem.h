#pragma once
// UiEventSystem — turns fingers into presses, clicks and scroll drags on the UI.
//
//   Input::install(app);
//   UiEventSystem::install(app);   // after Input: it subscribes to the finger events
//
// It also gives Input its "is this point over the UI" answer (a raycast target under it). One
// finger drives the UI at a time: the first one down, until it lifts.
namespace engine {

class Application;

class UiEventSystem {
public:
    // A finger that travels this far (reference units) on a scroll list drags it instead of
    // pressing what it went down on.
    static constexpr float DRAG_THRESHOLD = 18.0f;

    static void install(Application& app);
};

} // namespace engine
