#pragma once
// WalletPill — the wallet as the title, the shop and the results show it: a rounded pill with a coin at its
// left end and the amount counting beside it. The amount keeps to one line however many digits
// the wallet has: its letters shrink to the room the pill leaves.
#include "engine/core/Color.h"

#include <glm/vec2.hpp>

#include <string_view>

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

struct WalletPill {
    engine::Image* pill = nullptr;
    engine::RectTransform* coin = nullptr; // where flying coins land
    engine::Text* amount = nullptr; // carries the counting CoinAmtSetter

    // Builds the pill, `size` reference units, centred on `parent` (anchor and move it as needed).
    static WalletPill build(engine::Transform& parent, glm::vec2 size, const engine::Color& color, bool shadow);
};
