#pragma once
// CustomerPortraits — the customers' faces, drawn in code: a head (round, oval or broad), a skin
// tone, hair (short, long, bun, curls, spikes, bob or none, in its own colour), eyes, brows,
// a mouth, cheeks, and an accessory (glasses, earrings, a beanie, a bow, freckles) over the
// shoulders of a shirt; and the crown of a VIP order. Each portrait is a round picture (clear outside its circle), to sit in a tinted frame.
//
// Registered in engine::Resources as Texture2D "customers/<id>" (the stage records'
// `customerPicture`), with "customers/default" for a record whose name is not among them.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

namespace CustomerPortraits {

// Pixels across each picture.
constexpr int SIZE = 192;
constexpr int CROWN_SIZE = 96;

// The ids drawn ("maya", "oliver", …), in the order the stages first use them.
const std::vector<std::string>& ids();
// The VIP crown shown after a customer's name (gold, to be drawn untinted), made once.
std::shared_ptr<engine::Texture2D> crown();
// Draws every portrait and the default, and registers them (once per process; again after the
// resources were cleared).
void registerAll();

} // namespace CustomerPortraits
