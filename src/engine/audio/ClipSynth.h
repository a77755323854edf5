#pragma once
// ClipSynth — the game's sound clips, synthesised from noise, filters and tones at start-up.
//
// Each recipe is deterministic (a fixed noise seed), so every run sounds the same and the bytes
// can be checked in tests. Names are the sound events the game plays plus the clips its screens
// give their own sources.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// "Splash": a wet impact with bubbling droplets (a finger dipping into the tank).
std::vector<float> synthSplash();
// "Swoop": a band of air sweeping upward (screens sliding in).
std::vector<float> synthSwoop();
// "Click": a short bright tick (buttons).
std::vector<float> synthClick();
// "Coin": two bright tones a fourth apart (coins landing in the counter).
std::vector<float> synthCoin();
// "Pop": a rising bloop (a chat bubble appearing).
std::vector<float> synthPop();
// "Buildup": three seconds of rising tension (the lootbox charging).
std::vector<float> synthBuildup();
// "Open": a bright chime arpeggio with sparkle (the lootbox opening).
std::vector<float> synthOpen();

// "Star": a bright rising chime (a result star lighting up).
std::vector<float> synthStar();

// Every clip above, named.
std::vector<std::shared_ptr<AudioClip>> synthesiseGameClips();

} // namespace engine
