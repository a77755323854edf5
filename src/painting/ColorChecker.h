#pragma once
// ColorChecker — one swatch of the result's colour row: the ordered colour, with a check mark
// that pops in when the colour was poured in about the right share.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
} // namespace engine

class ColorChecker : public engine::Component {
public:
    static constexpr float CHECK_INTERVAL_SECONDS = 0.5f; // between one swatch's mark and the next
    static constexpr float CHECK_DELAY_SECONDS = 0.3f;    // before the first
    static constexpr float CHECK_POP_SECONDS = 1.0f;

    engine::Image* _colorImage = nullptr;     // scene-set
    engine::GameObject* _checkMark = nullptr; // scene-set

    // Shows the swatch in `color`; its mark (if `isAcceptable`) pops in after index × 0.5 + 0.3 s.
    void setColorAndLikeness(const engine::Color& color, bool isAcceptable, int index);
    void showCheckmark(bool isAcceptable, float delay);
};
