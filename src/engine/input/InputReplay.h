#pragma once
// InputReplay — plays an InputScript into Input, and InputRecorder — writes one from the window.
//
//   auto replay = std::make_shared<InputReplay>(std::move(script));
//   replay->install(app);                    // at every event poll, the events now due enter Input
//   ... if (replay->finished()) app.requestQuit();
//
// Both work at the frame's event poll, where the window's own events arrive, and stamp with the
// game time then (the end of the previous frame): an event recorded in frame N enters frame N of
// a replay at the same frame rate, so a replay on a fixed delta does what the player did.
#include "engine/input/InputScript.h"

#include <cstddef>
#include <vector>

namespace engine {

class Application;

class InputReplay {
public:
    explicit InputReplay(InputScript script) : script_(std::move(script)) {}

    // Hands the events due by `gameTime` to Input::handlePointerEvent, placed on a window of
    // `screenSize` pixels.
    void pump(double gameTime, glm::vec2 screenSize);
    // Pumps at every event poll of `app` (game time and the Screen's size); the replay must
    // outlive the application.
    void install(Application& app);
    // Every event handed in and the script's duration reached.
    bool finished(double gameTime) const;
    bool finished() const;

private:
    InputScript script_;
    std::size_t next_ = 0;
};

class InputRecorder {
public:
    // Keeps `event` (window pixels on a window of `screenSize`) at `gameTime`. A finger's moves
    // while it is up (a mouse passing over the window) are not kept: no finger sees them.
    void record(const PointerEvent& event, double gameTime, glm::vec2 screenSize);
    // The recording so far; closing lifts the fingers still down and ends it at `gameTime`.
    InputScript finish(double gameTime) const;

private:
    InputScript script_;
    std::vector<ScriptedPointer> down_; // each finger down, where it was last seen
};

} // namespace engine
