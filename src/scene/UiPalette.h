#pragma once
// UiPalette — the colours the game's screens share, so text, bars and buttons read the same on
// every screen. A screen keeps its own constants only for what is its alone (the phone's body, the
// lootbox's night sky).
#include "engine/core/Color.h"

namespace palette {

inline constexpr engine::Color INK{0.20f, 0.22f, 0.36f, 1.0f};      // headings and body text
inline constexpr engine::Color SOFT_INK{0.45f, 0.48f, 0.62f, 1.0f}; // captions and hints
inline constexpr engine::Color GREEN{0.22f, 0.78f, 0.48f, 1.0f};    // go, done, switched on
inline constexpr engine::Color GOLD{1.0f, 0.78f, 0.22f, 1.0f};      // coins and stars
inline constexpr engine::Color ORANGE{1.0f, 0.60f, 0.20f, 1.0f};    // spending
inline constexpr engine::Color PURPLE{0.45f, 0.32f, 0.85f, 1.0f};   // adverts' rewards
inline constexpr engine::Color TRACK{0.91f, 0.92f, 0.96f, 1.0f};    // the empty part of a bar
inline constexpr engine::Color OFF{0.80f, 0.82f, 0.88f, 1.0f};      // a switch turned off
inline constexpr engine::Color PAPER{0.97f, 0.96f, 1.0f, 1.0f};     // sheets and panels

} // namespace palette
