#pragma once
// Log — the engine's one log channel.
//
// Everything the game and the engine report goes through here, so one switch silences it
// (the game manager turns it off at creation) and tests can capture it with a sink.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void debug(std::string_view message) { write(LogLevel::Debug, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    template <typename... Args>
    static void debugf(fmt::format_string<Args...> f, Args&&... args) { if (enabled()) debug(fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void warningf(fmt::format_string<Args...> f, Args&&... args) { if (enabled()) warning(fmt::format(f, std::forward<Args>(args)...)); }
    template <typename... Args>
    static void errorf(fmt::format_string<Args...> f, Args&&... args) { if (enabled()) error(fmt::format(f, std::forward<Args>(args)...)); }

    // Off drops every message, whatever its level.
    static void setEnabled(bool on);
    static bool enabled();

    // Replaces where messages go (stderr by default) and returns the sink it replaced; an empty
    // sink restores stderr.
    static Sink setSink(Sink sink);

    static void write(LogLevel level, std::string_view message);
};

// Collects log lines for the lifetime of the object (tests), restoring the previous sink after,
// so a capture inside another leaves the outer one collecting again.
class LogCapture {
public:
    struct Line { LogLevel level; std::string text; };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Lines whose text contains `part`.
    int count(std::string_view part) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
    bool wasEnabled_;
};

} // namespace engine
