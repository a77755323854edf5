/*
 * Converts between window pixels and the 0 to 1 fractions a script stores, so a recording can play
 * on a window of another size. The replay moves a cursor through the script and hands each due
 * event to `Input` once. The recorder tracks the held fingers so that the script keeps a valid
 * down, move, up order.
 */
#include "engine/input/InputReplay.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void InputReplay::pump(double gameTime, glm::vec2 screenSize) {
    const auto& events = script_.events();
    // An event due exactly at `gameTime` is included, and a long frame delivers several at once.
    for (; next_ < events.size() && events[next_].time <= gameTime; ++next_) {
        const ScriptedPointer& e = events[next_];
        Input::handlePointerEvent({e.kind, e.finger, e.position * screenSize});
    }
}

void InputReplay::install(Application& app) {
    app.addPhaseHandler(FramePhase::PollEvents, [this] { pump(Time::time(), Screen::size()); });
}

bool InputReplay::finished(double gameTime) const {
    return next_ >= script_.events().size() && gameTime >= script_.duration();
}

bool InputReplay::finished() const { return finished(Time::time()); }

void InputRecorder::record(const PointerEvent& event, double gameTime, glm::vec2 screenSize) {
    auto held = std::find_if(down_.begin(), down_.end(), [&](const ScriptedPointer& f) { return f.finger == event.fingerId; });
    // Pixel 540 on a 1080 wide window becomes 0.5. The lower bound of 1 avoids dividing by a zero
    // size, and positions outside the window are clamped to its edge.
    const glm::vec2 position = glm::clamp(event.position / glm::max(screenSize, glm::vec2(1.0f)), glm::vec2(0.0f), glm::vec2(1.0f));
    const ScriptedPointer kept{gameTime, event.kind, event.fingerId, position};
    if (event.kind == PointerEvent::Kind::Down) {
        // A second down of a held finger, or a move or up without a down, would be refused when
        // the script is parsed.
        if (held != down_.end()) return;
        down_.push_back(kept);
    } else {
        if (held == down_.end()) return;
        if (event.kind == PointerEvent::Kind::Up) down_.erase(held);
        else *held = kept;
    }
    script_.add(kept);
}

InputScript InputRecorder::finish(double gameTime) const {
    InputScript script = script_;
    // Keeps the closing lifts from being stamped earlier than the last event. They go into a copy,
    // so recording can continue afterwards.
    if (!script.events().empty()) gameTime = std::max(gameTime, script.events().back().time);
    for (const ScriptedPointer& finger : down_) script.add({gameTime, PointerEvent::Kind::Up, finger.finger, finger.position});
    script.setDuration(gameTime);
    return script;
}

} // namespace engine
