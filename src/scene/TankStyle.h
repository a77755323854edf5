#pragma once
// TankStyle — what makes one tank look unlike another: the body's shape and proportions, its
// glaze and printed pattern, the rim, the lining, the floor and the water. The liquid's own size
// is the same for every tank (TankRig::TANK_SIZE): the dye field and the dip depend on it.
//
// The default style is a valid tank; tankStyles() holds the six the game ships.
#include "engine/core/Color.h"

#include <string>
#include <vector>

enum class TankPattern { Plain = 0, Stripes = 1, Bands = 2, Dots = 3, Checks = 4, Waves = 5, Diagonal = 6 };

struct TankStyle {
    std::string name = "Classic";
    // ---- shape and size (world units) ----
    float cornerRadius = 0.35f;  // of the inner outline: 0 square … TANK_SIZE / 2 round
    float wallThickness = 0.16f;
    float rimHeight = 0.22f;     // of the rim above the water
    float lipWidth = 0.06f;      // how far the rim stands out over the outer wall
    float depth = 0.9f;          // of the water
    // ---- body ----
    engine::Color wallColor{0.96f, 0.96f, 0.98f, 1.0f};
    engine::Color patternColor{0.36f, 0.62f, 0.95f, 1.0f};
    TankPattern pattern = TankPattern::Plain;
    float patternScale = 4.0f;   // repeats per world unit
    engine::Color rimColor{0.36f, 0.62f, 0.95f, 1.0f};
    engine::Color liningColor{0.90f, 0.95f, 0.98f, 1.0f};
    // ---- inside ----
    engine::Color floorColor{0.94f, 0.98f, 1.0f, 1.0f};
    engine::Color floorLineColor{0.66f, 0.82f, 0.92f, 1.0f};
    float floorTile = 0.375f;    // world units per floor tile
    engine::Color waterColor{0.62f, 0.86f, 0.93f, 1.0f}; // light kept per unit of path
    engine::Color deepColor{0.10f, 0.50f, 0.70f, 1.0f};
};

// The shipped tanks, each unlike the others at a glance; the first is the one a new player has.
const std::vector<TankStyle>& tankStyles();
