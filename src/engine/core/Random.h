#pragma once
// Random — the game's one source of chance, seeded once (`--seed`) so a run can be replayed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void seed(std::uint32_t seed) { engine_().seed(seed); }
    // Uniform in [min, max], both ends included.
    static float range(float min, float max);
    // Uniform integer in [min, maxExclusive); returns min when the range is empty.
    static int range(int min, int maxExclusive);
    // Uniform in [0, 1].
    static float value() { return range(0.0f, 1.0f); }

private:
    static std::mt19937& engine_();
};

} // namespace engine
