#pragma once
// CustomerPortraits — the customers' faces, drawn in code: a head (round, oval or broad), a skin
// tone, hair (short, long, bun, curls, spikes, bob or none, in its own colour), eyes, brows,
// a mouth, cheeks, and an accessory (glasses, earrings, a beanie, a bow, freckles) over the
// shoulders of a shirt. Each is a square picture with a clear background, to sit in a tinted frame.
//
// Registered in engine::Resources as Texture2D "customers/<id>" (the stage records'
// `customerPicture`), with "customers/default" for a record whose name is not among them.
#include <string>
#include <vector>

namespace CustomerPortraits {

// Pixels across each picture.
constexpr int SIZE = 192;

// The ids drawn ("maya", "oliver", …), in the order the stages first use them.
const std::vector<std::string>& ids();
// Draws every portrait and the default, and registers them (once per process; again after the
// resources were cleared).
void registerAll();

} // namespace CustomerPortraits
