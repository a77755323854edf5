#pragma once
// GameState — the screen the game is on; every screen and controller follows it.
#include <cstdint>

enum class GameState : std::int32_t {
    TITLE = 0,
    ORDER = 1,
    INGAME = 2,
    EVLAUATE = 3,
    RESULTS = 4,
    BARREL = 5, // the tank shop
};
