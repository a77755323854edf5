/*
 * Queues pointer events as they arrive and turns them into finger events once per frame.
 * `processFrame` first ages the held fingers, then applies the queue through `apply`, which adds
 * and removes fingers and fires down, up and tap, and last fires update for the fingers still
 * held. All of it works on one shared `InputState`, which `install` resets, so subscribers and the
 * GUI hit test have to be set after `install`.
 */
#include "engine/input/Input.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/reactive/Subject.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>

namespace engine {

glm::vec2 Finger::scaledDelta() const { return screenDelta() / Screen::scaleFactor(); }

namespace {

// One finger event's subscribers. Replaced whole on install, so subscriptions made under an
// earlier Application go quiet instead of calling into destroyed components.
struct FingerEvents {
    Subject<Finger> down, update, up, tap;
};

struct InputState {
    std::unique_ptr<FingerEvents> events = std::make_unique<FingerEvents>();
    std::vector<PointerEvent> queue;
    std::vector<Finger> fingers;   // down now
    glm::vec2 pointer{0.0f};
    Input::GuiHitTest guiHitTest;

    InputState() {
        queue.reserve(32);
        fingers.reserve(10);
    }
};

// Built on first use, so it does not depend on the order in which other static objects are
// initialized.
InputState& state() {
    static InputState s;
    return s;
}

Finger* findFinger(int index) {
    for (Finger& f : state().fingers)
        if (f.index == index) return &f;
    return nullptr;
}

void apply(const PointerEvent& e) {
    InputState& s = state();
    // Follows every event, even one the finger rules below ignore.
    s.pointer = e.position;
    Finger* finger = findFinger(e.fingerId);
    switch (e.kind) {
    case PointerEvent::Kind::Down: {
        if (finger) return; // a repeated down of a finger already held
        if (!Input::multiTouchEnabled() && !s.fingers.empty()) return;
        Finger f;
        f.index = e.fingerId;
        // All three positions start equal, so the first frame's delta is zero unless a move
        // follows in the same queue.
        f.screenPosition = f.lastScreenPosition = f.startScreenPosition = e.position;
        f.down = true;
        f.isOverGui = f.startedOverGui = Input::isPointOverGui(e.position);
        s.fingers.push_back(f);
        s.events->down.onNext(s.fingers.back());
        break;
    }
    case PointerEvent::Kind::Move:
        if (finger) finger->screenPosition = e.position;
        break;
    case PointerEvent::Kind::Up: {
        if (!finger) return;
        finger->screenPosition = e.position;
        finger->up = true;
        // Straight-line distance from the starting point, not path length: a finger that wanders
        // off and returns can still tap. Dividing by the scale factor makes the limit independent
        // of window resolution.
        const float travel = glm::length(finger->screenPosition - finger->startScreenPosition) / Screen::scaleFactor();
        // Age grows by whole frames, so with 0.1 s frames a lift two frames after the down (0.2)
        // can tap and one three frames after (0.3) cannot.
        finger->tap = finger->age <= Input::TAP_SECONDS && travel <= Input::TAP_TRAVEL;
        finger->isOverGui = Input::isPointOverGui(e.position);
        // The copy is needed because the erase below invalidates `finger`. Erasing before firing
        // means handlers that read `fingers()` no longer find the lifted one.
        const Finger lifted = *finger;
        s.fingers.erase(s.fingers.begin() + (finger - s.fingers.data()));
        s.events->up.onNext(lifted);
        if (lifted.tap) s.events->tap.onNext(lifted);
        break;
    }
    }
}

} // namespace

// The multi-touch setting and the last pointer position survive this reset.
void Input::install(Application& app) {
    InputState& s = state();
    s.events = std::make_unique<FingerEvents>();
    s.queue.clear();
    s.fingers.clear();
    s.guiHitTest = {};
    app.addPhaseHandler(FramePhase::Input, [] { processFrame(Time::unscaledDeltaTime()); });
}

void Input::handlePointerEvent(const PointerEvent& event) { state().queue.push_back(event); }

Subscription Input::onFingerDown(FingerHandler handler) { return state().events->down.subscribe(std::move(handler)); }
Subscription Input::onFingerUpdate(FingerHandler handler) { return state().events->update.subscribe(std::move(handler)); }
Subscription Input::onFingerUp(FingerHandler handler) { return state().events->up.subscribe(std::move(handler)); }
Subscription Input::onFingerTap(FingerHandler handler) { return state().events->tap.subscribe(std::move(handler)); }

const std::vector<Finger>& Input::fingers() { return state().fingers; }
glm::vec2 Input::pointerPosition() { return state().pointer; }

void Input::setGuiHitTest(GuiHitTest hitTest) { state().guiHitTest = std::move(hitTest); }

bool Input::isPointOverGui(glm::vec2 screenPoint) {
    const auto& test = state().guiHitTest;
    return test && test(screenPoint);
}

void Input::processFrame(float realDelta) {
    InputState& s = state();
    // Runs before the queue is applied, so `screenDelta` covers exactly the moves applied in this
    // frame, and a finger that goes down now keeps age 0 until the next frame.
    for (Finger& f : s.fingers) {
        f.down = false;
        f.lastScreenPosition = f.screenPosition;
        f.age += realDelta;
    }
    // Handlers may inject more events (the bot does); those wait for the next frame.
    std::size_t n = s.queue.size();
    // Indexing looks the element up again on each pass, since a handler that queues an event may
    // make the vector reallocate.
    for (std::size_t i = 0; i < n; ++i) apply(s.queue[i]);
    // Removes only the events just applied; those added by handlers move to the front.
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(n));

    // Handlers run while we walk the list; index loops keep that safe.
    for (std::size_t i = 0; i < s.fingers.size(); ++i) {
        Finger& f = s.fingers[i];
        // A finger that went down this frame was already tested at its down event.
        if (!f.down) f.isOverGui = isPointOverGui(f.screenPosition);
        s.events->update.onNext(f);
    }
}

} // namespace engine
