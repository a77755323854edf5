/*
 * Describes the look of each shipped tank in a small function of its own and hands them out as one
 * shared list. Each function starts from the defaults in TankStyle and overrides just the fields
 * where its tank differs, so changing a default also changes the tanks that leave that field
 * alone. The list is put together on the first call of tankStyles(), and later calls return the
 * same one.
 */
#include "scene/TankStyle.h"

namespace {

// The empty initialiser keeps the default of each member, the name "Classic" included, so editing
// those defaults edits this tank.
TankStyle classic() { return {}; }

TankStyle candy() {
    TankStyle s;
    s.name = "Candy";
    s.cornerRadius = 0.08f;
    s.wallColor = {0.97f, 0.95f, 0.93f, 1.0f};
    s.patternColor = {0.90f, 0.22f, 0.30f, 1.0f};
    s.pattern = TankPattern::Stripes;
    s.patternScale = 3.0f;
    s.rimColor = {0.90f, 0.22f, 0.30f, 1.0f};
    s.floorColor = {0.99f, 0.93f, 0.93f, 1.0f};
    s.floorLineColor = {0.93f, 0.76f, 0.78f, 1.0f};
    return s;
}

TankStyle mint() {
    TankStyle s;
    s.name = "Mint Pot";
    s.cornerRadius = 1.5f; // round
    s.wallThickness = 0.14f;
    s.wallColor = {0.55f, 0.86f, 0.74f, 1.0f};
    s.patternColor = {0.97f, 1.0f, 0.98f, 1.0f};
    s.pattern = TankPattern::Dots;
    s.patternScale = 5.0f;
    s.rimColor = {0.30f, 0.66f, 0.55f, 1.0f};
    s.liningColor = {0.86f, 0.96f, 0.92f, 1.0f};
    s.floorColor = {0.88f, 0.97f, 0.93f, 1.0f};
    s.floorLineColor = {0.72f, 0.90f, 0.82f, 1.0f};
    s.floorTile = 0.5f;
    s.waterColor = {0.80f, 0.95f, 0.92f, 1.0f};
    s.deepColor = {0.10f, 0.46f, 0.44f, 1.0f};
    return s;
}

TankStyle barrel() {
    TankStyle s;
    s.name = "Barrel";
    // The same round outline as Mint Pot. The round end of the range is half of TANK_SIZE, so both
    // values have to follow if that size changes.
    s.cornerRadius = 1.5f;
    s.wallThickness = 0.2f;
    s.rimHeight = 0.26f;
    s.lipWidth = 0.04f;
    s.depth = 1.1f;
    s.wallColor = {0.66f, 0.43f, 0.24f, 1.0f};
    s.patternColor = {0.30f, 0.28f, 0.30f, 1.0f};
    s.pattern = TankPattern::Bands;
    // At 1.6 repeats per world unit the bands come 0.625 units apart.
    s.patternScale = 1.6f;
    s.rimColor = {0.36f, 0.34f, 0.36f, 1.0f};
    s.liningColor = {0.62f, 0.44f, 0.28f, 1.0f};
    s.floorColor = {0.70f, 0.50f, 0.32f, 1.0f};
    s.floorLineColor = {0.52f, 0.36f, 0.22f, 1.0f};
    s.floorTile = 0.3f;
    s.waterColor = {0.78f, 0.88f, 0.86f, 1.0f};
    s.deepColor = {0.18f, 0.30f, 0.30f, 1.0f};
    return s;
}

TankStyle royal() {
    TankStyle s;
    s.name = "Royal";
    s.cornerRadius = 0.6f;
    s.wallColor = {0.42f, 0.30f, 0.70f, 1.0f};
    s.patternColor = {0.52f, 0.40f, 0.80f, 1.0f};
    s.pattern = TankPattern::Checks;
    s.patternScale = 3.0f;
    s.rimColor = {0.96f, 0.78f, 0.30f, 1.0f};
    s.liningColor = {0.93f, 0.90f, 0.98f, 1.0f};
    s.floorColor = {0.94f, 0.92f, 0.99f, 1.0f};
    s.floorLineColor = {0.80f, 0.74f, 0.94f, 1.0f};
    s.deepColor = {0.22f, 0.26f, 0.58f, 1.0f};
    return s;
}

TankStyle sunny() {
    TankStyle s;
    s.name = "Sunny";
    s.cornerRadius = 0.9f;
    s.wallThickness = 0.2f;
    s.rimHeight = 0.18f;
    s.lipWidth = 0.1f;
    s.wallColor = {1.0f, 0.80f, 0.26f, 1.0f};
    s.patternColor = {1.0f, 0.58f, 0.20f, 1.0f};
    s.pattern = TankPattern::Waves;
    s.patternScale = 3.5f;
    s.rimColor = {1.0f, 0.58f, 0.20f, 1.0f};
    s.liningColor = {1.0f, 0.97f, 0.88f, 1.0f};
    s.floorColor = {1.0f, 0.97f, 0.88f, 1.0f};
    s.floorLineColor = {0.98f, 0.86f, 0.62f, 1.0f};
    s.floorTile = 0.5f;
    return s;
}

} // namespace

const std::vector<TankStyle>& tankStyles() {
    // A function-local static is built once and lives until the program ends, so callers may hold
    // the reference. classic() has to stay in front, because the first entry is a new player's
    // tank.
    static const std::vector<TankStyle> styles = {classic(), candy(), mint(), barrel(), royal(), sunny()};
    return styles;
}
