#pragma once
// ShopPictures — the lootbox screen's and the tank shop's pictures, painted in code once each.
#include "engine/core/Color.h"

#include <memory>
#include <vector>

namespace engine {
struct Sprite;
}

namespace ShopPictures {

// The lootbox pictures, one drawn at random per box: chests of different colours.
std::vector<std::shared_ptr<engine::Sprite>> boxes();
// Soft rays around an empty centre, to spin behind the opened box.
std::shared_ptr<engine::Sprite> rays();
// A soft round glow, brightest in the middle.
std::shared_ptr<engine::Sprite> glow();
// A bright ring with a soft edge.
std::shared_ptr<engine::Sprite> ring();
// A closed padlock.
std::shared_ptr<engine::Sprite> padlock();
// A play triangle in a circle (the adverts' buttons).
std::shared_ptr<engine::Sprite> playBadge();

} // namespace ShopPictures
