#pragma once
// PointerEvent — one finger (or the mouse) as the window reports it, in window pixels with the
// origin at the bottom left (the engine's screen space).
#include <glm/vec2.hpp>

namespace engine {

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    int fingerId;       // 0 for the mouse
    glm::vec2 position; // window pixels, origin bottom left
};

} // namespace engine
