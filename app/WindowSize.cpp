/*
 * Reads width, then height, under the prefix for the kind of run, and stores each once it passes
 * the range check.
 */
#include "app/WindowSize.h"

#include <fmt/format.h>

#include <utility>

bool applyWindowSize(const engine::Settings& settings, engine::WindowDesc& desc, std::string& error) {
    const char* prefix = desc.headless ? "headless" : "window";
    // The pointers into `desc` make its present side the default; a refused height leaves the new
    // width stored.
    for (auto [side, name] : {std::pair{&desc.width, "width"}, std::pair{&desc.height, "height"}}) {
        const std::string key = fmt::format("{}.{}", prefix, name);
        const int value = settings.getInt(key, *side);
        if (value < 1 || value > MAX_WINDOW_SIDE) {
            error = fmt::format("setting {} must be a whole number of pixels from 1 to {}, not {}", key,
                                MAX_WINDOW_SIDE, value);
            return false;
        }
        *side = value;
    }
    return true;
}
