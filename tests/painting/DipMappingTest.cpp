// The dip's texture coordinates and the coverage mask, on a plain cup: the film meets the
// bottom first, is drawn up the wall without folding, and the mask is opaque where it lands.
#include "painting/DipMapping.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

using namespace engine;

namespace {

// A cup, open at the top: its base (painted, sub-mesh 0) and its wall (painted, sub-mesh 1),
// with a rim band that is not painted (sub-mesh 2).
MeshData cup() {
    const glm::vec2 base[] = {{0.0f, 0.0f}, {0.5f, 0.0f}};
    const glm::vec2 wall[] = {{0.5f, 0.0f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.75f}, {0.5f, 1.0f}};
    const glm::vec2 rim[] = {{0.5f, 1.0f}, {0.45f, 1.0f}};
    MeshData m;
    m.append(shapes::lathe(base, 32), 0);
    m.append(shapes::lathe(wall, 32), 1);
    m.append(shapes::lathe(rim, 32), 2);
    return m;
}

} // namespace

TEST(DipMappingTest, FilmMeetsTheFirstTouchAtTheCentreAndUnrollsUpTheWall) {
    MeshData m = cup();
    layOutDipUVs(m, glm::vec3(0.0f), {0, 1}); // dipped upright: the base touches first
    // The base's centre takes the middle of the field; the wall's top reaches the fitted edge.
    EXPECT_NEAR(glm::distance(m.uv[0], glm::vec2(0.5f)), 0.0f, 1e-5f);
    float reach = 0.0f;
    for (std::size_t i = 0; i < m.uv.size(); ++i) {
        EXPECT_GE(m.uv[i].x, 0.0f);
        EXPECT_LE(m.uv[i].x, 1.0f);
        if (m.positions[i].y > 0.99f && glm::length(glm::vec2(m.positions[i].x, m.positions[i].z)) > 0.49f)
            reach = std::max(reach, glm::distance(m.uv[i], glm::vec2(0.5f)));
    }
    EXPECT_NEAR(reach, DIP_FIELD_RADIUS, 1e-4f);
    // Along the wall the film's distance grows with the height: r + h, scaled to the field.
    const float fit = DIP_FIELD_RADIUS / 1.5f;
    for (std::size_t i = 0; i < m.uv.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        if (std::abs(glm::length(glm::vec2(p.x, p.z)) - 0.5f) < 1e-4f && p.y > 0.0f && p.y < 1.0f) {
            EXPECT_NEAR(glm::distance(m.uv[i], glm::vec2(0.5f)), fit * (0.5f + p.y), 2e-3f) << p.y;
        }
    }
}

TEST(DipMappingTest, RolledOverTheRimTouchesFirstAndTheBaseComesLast) {
    MeshData m = cup();
    layOutDipUVs(m, glm::vec3(180.0f, 0.0f, 0.0f), {1}); // the wall only, rim first
    for (std::size_t i = 0; i < m.uv.size(); ++i) {
        const glm::vec3 p = m.positions[i];
        if (std::abs(glm::length(glm::vec2(p.x, p.z)) - 0.5f) > 1e-4f) continue;
        const float expected = DIP_FIELD_RADIUS * (0.5f + (1.0f - p.y)) / 1.5f;
        if (p.y > 0.0f) {
            EXPECT_NEAR(glm::distance(m.uv[i], glm::vec2(0.5f)), expected, 2e-3f) << p.y;
        }
    }
}

TEST(DipMappingTest, MaskIsOpaqueUnderEveryPaintedTriangleAndClearElsewhere) {
    MeshData m = cup();
    layOutDipUVs(m, glm::vec3(0.0f), {0, 1});
    const int side = 64;
    auto mask = bakeCoverageMask(m, {0, 1}, side, "cup");
    ASSERT_EQ(mask->width(), side);
    auto opaque = [&](glm::vec2 uv) {
        const int x = std::clamp(static_cast<int>(uv.x * side), 0, side - 1), y = std::clamp(static_cast<int>(uv.y * side), 0, side - 1);
        return mask->getPixel(x, y).a > 0.0f;
    };
    for (int sub : {0, 1}) {
        const auto& t = m.subMeshes[static_cast<std::size_t>(sub)];
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            const glm::vec2 a = m.uv[t[i]], b = m.uv[t[i + 1]], c = m.uv[t[i + 2]];
            for (glm::vec2 p : {a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (a + c) * 0.5f, (a + b + c) / 3.0f}) EXPECT_TRUE(opaque(p));
        }
    }
    // The field's corners lie outside the fitted disc.
    EXPECT_EQ(mask->getPixel(0, 0).a, 0.0f);
    EXPECT_EQ(mask->getPixel(side - 1, side - 1).a, 0.0f);
    // The disc of radius 0.4 covers about π·0.4² of the field, give or take the conservative edge.
    int count = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) count += mask->getPixel(x, y).a > 0.0f;
    EXPECT_NEAR(static_cast<float>(count) / (side * side), 3.14159f * 0.16f, 0.05f);
}
