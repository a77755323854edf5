// The shop's six tanks as content: their keys, their looks and the surfaces they bring.
#include "core/PrefKey.h"
#include "economy/BarrelData.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"
#include "scene/TankContent.h"
#include "scene/TankRig.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(TankContent, SixTanksWithTheirOwnKeysTheFirstFreeAndEachOfItsOwnLook) {
    // This is a plain TEST without the GL fixture, so it asks for the window itself before
    // building the tanks.
    testgl::window();
    const auto barrels = buildBarrels();
    ASSERT_EQ(barrels.size(), 6u);
    const std::set<std::string> progressKeys = {PrefKey::sound, PrefKey::vibration, PrefKey::coinAmt, PrefKey::stickIndex,
                                                PrefKey::filled, PrefKey::barrelIndex, PrefKey::stage};
    // Sets drop duplicates, so six entries at the end prove six different values.
    std::set<std::string> keys, names;
    for (std::size_t i = 0; i < barrels.size(); ++i) {
        const auto& tank = *barrels[i];
        SCOPED_TRACE(tank.name());
        EXPECT_EQ(tank.isUnlocked, i == 0) << "only a new player's tank is free";
        // A tank's name serves as its key in the saved data, beside the progress keys, so a shared
        // name would let one overwrite the other.
        EXPECT_FALSE(progressKeys.count(tank.name())) << "no clash with a progress key";
        keys.insert(tank.name());
        names.insert(tank.barrelName);
        ASSERT_NE(tank.barrelSprite, nullptr);
        EXPECT_TRUE(tank.barrelGO);
        EXPECT_EQ(tank.barrelMaterials.size(), 3u);
    }
    EXPECT_EQ(keys.size(), 6u);
    EXPECT_EQ(names.size(), 6u);
}

TEST(TankContent, ARoundTanksSurfaceLiesInItsOutlineFacingUpWithTheGridsFluidSpace) {
    TankStyle round;
    round.cornerRadius = 1.5f;
    const auto mesh = roundedSurfaceMesh(round);
    const float half = TankRig::TANK_SIZE * 0.5f;
    ASSERT_FALSE(mesh->vertices().empty());
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        const glm::vec3 v = mesh->vertices()[i];
        ASSERT_LE(glm::length(glm::vec2(v.x, v.z)), half + 1e-4f) << "inside the round outline";
        // Maps the tank's width onto 0 to 1: the left edge at minus half the size gives 0, the
        // middle 0.5 and the right edge 1. Depth follows the same rule on the next line.
        EXPECT_NEAR(mesh->uv()[i].x, v.x / TankRig::TANK_SIZE + 0.5f, 1e-5f);
        EXPECT_NEAR(mesh->uv()[i].y, v.z / TankRig::TANK_SIZE + 0.5f, 1e-5f);
        // For a unit normal, 0.99 allows a tilt of about 8 degrees from straight up.
        EXPECT_GT(mesh->normals()[i].y, 0.99f);
    }
}

} // namespace
