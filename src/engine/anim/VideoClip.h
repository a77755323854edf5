#pragma once
// VideoClip — a short looping promotional film described by data rather than stored as frames:
// drops of colour swirling over a backdrop, with the title bobbing over them. The same data
// always plays the same film, and the repository carries no media files.
#include "engine/core/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct VideoClip {
    std::string title;                 // shown over the film
    float seconds = 4.0f;              // one loop
    Color background{0.16f, 0.18f, 0.32f, 1.0f};
    Color titleColor = Color::white();
    std::vector<Color> colors;         // one swirling drop each (a few look best; at most MAX_DROPS)
    std::uint32_t seed = 1;            // where each drop's orbit lies

    static constexpr std::size_t MAX_DROPS = 8;
};

} // namespace engine
