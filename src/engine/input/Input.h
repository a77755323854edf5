#pragma once
// Input — one finger at a time from the mouse or a touch screen, as finger events.
//
//   Input::install(app);                                     // once per Application
//   Input::onFingerDown([](const Finger& f) { ... }).addTo(gameObject());
//
// Every pointer event, from the window, a test, the bot or a replayed script, enters through
// `handlePointerEvent` and is applied at the frame loop's input phase. There the queued events
// are applied in arrival order, firing finger down, finger up and then tap (a finger lifted within
// `TAP_SECONDS` of real time that travelled at most `TAP_TRAVEL` reference units) as they come;
// then finger update fires for every finger held, one that went down this frame included. A finger
// that goes down and up between two frames fires down, up and tap in one frame, and no update.
//
// Whether a point is over the UI is answered by the hit test the UI layer installs (input sits
// below the UI and knows nothing of canvases).
#include "engine/input/Finger.h"
#include "engine/window/PointerEvent.h"
#include "engine/reactive/Subscription.h"

#include <functional>
#include <vector>

namespace engine {

class Application;

class Input {
public:
    using FingerHandler = std::function<void(const Finger&)>;
    using GuiHitTest = std::function<bool(glm::vec2 screenPoint)>;

    static constexpr float TAP_SECONDS = 0.25f;
    static constexpr float TAP_TRAVEL = 60.0f;

    // Forgets all fingers and subscribers and runs the input phase of `app` from now on.
    static void install(Application& app);

    // With multi-touch off only the first finger down is tracked; others are ignored until it lifts.
    static void setMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    static bool multiTouchEnabled() { return multiTouch_; }

    // Entry point of every pointer event, from the window or injected; applied at the next input phase.
    static void handlePointerEvent(const PointerEvent& event);

    // Finger events. Each subscription is one registration: subscribing twice calls twice.
    static Subscription onFingerDown(FingerHandler handler);
    static Subscription onFingerUpdate(FingerHandler handler);
    static Subscription onFingerUp(FingerHandler handler);
    static Subscription onFingerTap(FingerHandler handler);

    // The fingers down now (empty when none).
    static const std::vector<Finger>& fingers();
    // Where the pointer was last seen (window pixels, origin bottom left), down or not.
    static glm::vec2 pointerPosition();

    // The UI's answer to "is there a raycast target under this point"; empty: never.
    static void setGuiHitTest(GuiHitTest hitTest);
    static bool isPointOverGui(glm::vec2 screenPoint);

    // The input phase: applies the queued events and fires the finger events. `install` adds it
    // to the frame loop; call it directly only where no Application runs.
    static void processFrame(float realDelta);

private:
    static inline bool multiTouch_ = true;
};

} // namespace engine
