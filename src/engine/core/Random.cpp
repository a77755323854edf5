#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::engine_() {
    static std::mt19937 generator(0x5eed);
    return generator;
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // Draw on 2^24 + 1 even steps so that both ends can come up.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> pick(0, steps);
    const float t = static_cast<float>(pick(engine_())) / static_cast<float>(steps);
    return min + (max - min) * t;
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> pick(min, maxExclusive - 1);
    return pick(engine_());
}

} // namespace engine
