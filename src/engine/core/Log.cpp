/*
 * Sends each message to the installed sink, or to stderr when there is none, behind one switch
 * that is tested first. LogCapture installs a sink that stores lines and later puts back the
 * earlier sink and switch state.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

bool g_enabled = true;
Log::Sink g_sink;

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

void Log::setEnabled(bool on) { g_enabled = on; }
bool Log::enabled() { return g_enabled; }
Log::Sink Log::setSink(Sink sink) { return std::exchange(g_sink, std::move(sink)); }

void Log::write(LogLevel level, std::string_view message) {
    if (!g_enabled) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() : wasEnabled_(Log::enabled()) {
    previous_ = Log::setSink([this](LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, or an ended one's sink is put back.
    Log::setSink(std::move(previous_));
    Log::setEnabled(wasEnabled_);
}

int LogCapture::count(std::string_view part) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(part) != std::string::npos) ++n;
    return n;
}

} // namespace engine
