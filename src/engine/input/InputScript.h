#pragma once
// InputScript — timed finger events: recorded while playing in a window, replayed through the
// same entry as the window's own events (InputReplay), and the base of the bot.
//
// The file is text, one event a line; `#` begins a comment and blank lines are skipped:
//
//   pourtide-input 1                   the first line: the format and its version
//   0.250 down 0 0.5000 0.4200         seconds, down|move|up, finger id, x, y
//   0.267 move 0 0.5120 0.4300
//   0.900 up 0 0.5400 0.4400
//   end 1.500                          optional, last: how long the recording ran
//
// Seconds are game time since the scene began, never decreasing. x and y are fractions of the
// window's width and height from its bottom left (0 to 1), so a script plays at any window size.
// A finger goes down before it moves or lifts, and is not put down twice.
#include "engine/window/PointerEvent.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ScriptedPointer {
    double time = 0.0;            // game seconds since the scene began
    PointerEvent::Kind kind = PointerEvent::Kind::Move;
    int finger = 0;               // the window's finger id (0: the mouse)
    glm::vec2 position{0.0f};     // fractions of the window from its bottom left
};

class InputScript {
public:
    static constexpr int VERSION = 1;

    // Reads a script strictly. On the first bad line returns nothing and sets `error` to
    // "<source>:<line>: expected …, found …".
    static std::optional<InputScript> parse(std::string_view text, const std::string& source, std::string& error);
    // Reads the file; a missing or unreadable file is an error naming it.
    static std::optional<InputScript> load(const std::filesystem::path& file, std::string& error);

    // The text of the file (parse(format()) gives this script back).
    std::string format() const;
    bool save(const std::filesystem::path& file, std::string& error) const;

    const std::vector<ScriptedPointer>& events() const { return events_; }
    // Appends an event no earlier than the last one (a recorder's clock never runs back).
    void add(const ScriptedPointer& event);
    // How long the script runs: its end line, or else its last event's time.
    double duration() const;
    void setDuration(double seconds) { end_ = seconds; }

private:
    std::vector<ScriptedPointer> events_;
    std::optional<double> end_;
};

} // namespace engine
