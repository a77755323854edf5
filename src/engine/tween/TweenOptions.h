#pragma once
// TweenOptions — the small value types shared by tweens, sequences and the tween manager.
#include <cstdint>

namespace engine {

// How a tween with several loops goes round: from the start again, or back and forth.
enum class LoopType { Restart, Yoyo };

// Which clock a tween runs on: game time (stretched by the time scale, stopped at scale 0) or
// real time (keeps going behind a full-screen advert).
enum class UpdateType { Normal, Unscaled };

// Names one tween in the manager's pool. The generation tells a recycled slot from the tween a
// handle was made for, so a handle to a finished or killed tween is inert, never dangling.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // slots start at generation 1: a default id names nothing
};

} // namespace engine
