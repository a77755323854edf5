// The objects customers order: each one's painted surface lands on the dye field inside the area
// the dye reaches, its mask is opaque wherever that surface lands, and the stage records name
// them as they are.
#include "scene/PaintableObjects.h"

#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "painting/DipMapping.h"
#include "scene/StageLoader.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;

// Takes the shapes from paintableShapes() and checks them from the geometry outwards. The first
// tests read UVs and triangle stretch, the next compares those UVs with the mask baked from them,
// and the stage test follows the names in the stage records back to the same shapes. Sub-mesh
// indices tie it together: parts, stage materials and painted surfaces are all matched by
// position. Only the stage test registers content in engine::Resources, and it clears it again at
// its end.
TEST(PaintableObjectsTest, TwelveObjectsEachWithAPaintedSurfaceInsideTheDyeField) {
    const auto& shapes = paintableShapes();
    ASSERT_GE(shapes.size(), 12u);
    std::set<std::string> ids;
    for (const auto& s : shapes) {
        EXPECT_TRUE(ids.insert(s.id).second) << s.id;
        EXPECT_EQ(static_cast<int>(s.parts.size()), s.mesh.subMeshCount()) << s.id;
        ASSERT_FALSE(s.paintedSubMeshes().empty()) << s.id;
        for (int sub : s.paintedSubMeshes()) {
            EXPECT_FALSE(s.mesh.subMeshes[static_cast<std::size_t>(sub)].empty()) << s.id;
            for (std::uint32_t v : s.mesh.subMeshes[static_cast<std::size_t>(sub)]) {
                const glm::vec2 uv = s.mesh.uv[v];
                // The slack of 1e-5 lets a vertex laid exactly on the 0.1 or 0.9 border pass after
                // float rounding.
                const float lo = 0.1f - 1e-5f, hi = 0.9f + 1e-5f;
                ASSERT_TRUE(uv.x >= lo && uv.x <= hi && uv.y >= lo && uv.y <= hi) << s.id << " " << uv.x << "," << uv.y;
            }
        }
    }
}

// The film is stretched around each object, not smeared down its sides: hardly any of the painted
// surface takes the film magnified three times more than the object's typical stretch (a plain
// top-down projection puts every wall there).
TEST(PaintableObjectsTest, TheFilmIsNotSmearedDownTheSides) {
    for (const auto& s : paintableShapes()) {
        std::vector<std::pair<float, float>> stretchAndArea;
        float total = 0.0f;
        for (int sub : s.paintedSubMeshes()) {
            const auto& t = s.mesh.subMeshes[static_cast<std::size_t>(sub)];
            // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap to a huge
            // number for an empty list.
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                const glm::vec3 a = s.mesh.positions[t[i]], b = s.mesh.positions[t[i + 1]], c = s.mesh.positions[t[i + 2]];
                const float area = glm::length(glm::cross(b - a, c - a)) * 0.5f;
                // A sliver's area would be the divisor below, and the infinite or NaN stretch it
                // could give would upset both the sort and the median.
                if (area < 1e-9f) continue;
                const glm::vec2 u = s.mesh.uv[t[i]], v = s.mesh.uv[t[i + 1]], w = s.mesh.uv[t[i + 2]];
                // Half the 2D cross product is the triangle's area on the film; abs drops the
                // sign, so a mirrored triangle counts like any other.
                const float film = std::abs((v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x)) * 0.5f;
                // The root turns a ratio of areas into one of lengths: film area 0.04 over surface
                // area 1 gives 0.2. A low value means little film spread over much surface, which
                // is the smearing looked for.
                stretchAndArea.emplace_back(std::sqrt(film / area), area);
                total += area;
            }
        }
        std::sort(stretchAndArea.begin(), stretchAndArea.end());
        // The median is weighted by area, so a cluster of tiny triangles can't shift it. With
        // sorted areas 1, 1 and 4 the half is 3, the running sum goes 1, 2, 6, and the third
        // triangle's stretch is taken.
        float seen = 0.0f, median = 0.0f;
        for (const auto& [stretch, area] : stretchAndArea)
            if ((seen += area) >= total * 0.5f) {
                median = stretch;
                break;
            }
        float smeared = 0.0f;
        for (const auto& [stretch, area] : stretchAndArea)
            if (stretch < median / 3.0f) smeared += area;
        // Smearing is judged by area, not by triangle count: under 5 % of the painted surface may
        // fall below a third of the median.
        EXPECT_LT(smeared / total, 0.05f) << s.id;
    }
}

TEST(PaintableObjectsTest, MaskAgreesWithTheDipMapping) {
    const int side = coverageMaskSide(1024);
    ASSERT_EQ(side, 256);
    for (const auto& s : paintableShapes()) {
        const auto mask = bakeCoverageMask(s.mesh, s.paintedSubMeshes(), side, s.id);
        ASSERT_EQ(mask->width(), mask->height());
        // Finds the mask pixel that holds a UV: 0.5 on a side of 256 is pixel 128. A UV of 1.0
        // would give 256, one past the end, so it is clamped to 255.
        auto opaque = [&](glm::vec2 uv) {
            return mask->getPixel(std::clamp(static_cast<int>(uv.x * side), 0, side - 1),
                                  std::clamp(static_cast<int>(uv.y * side), 0, side - 1)).a > 0.0f;
        };
        int misses = 0;
        for (int sub : s.paintedSubMeshes()) {
            const auto& t = s.mesh.subMeshes[static_cast<std::size_t>(sub)];
            for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
                const glm::vec2 a = s.mesh.uv[t[i]], b = s.mesh.uv[t[i + 1]], c = s.mesh.uv[t[i + 2]];
                // Samples corners, edge midpoints and the centroid. The corners and midpoints lie
                // right on the triangle's border, so the mask has to be opaque in pixels the
                // surface only partly covers.
                for (glm::vec2 p : {a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (a + c) * 0.5f, (a + b + c) / 3.0f}) misses += !opaque(p);
            }
        }
        EXPECT_EQ(misses, 0) << s.id;
        // Nothing outside the painted footprint: the field's rim (outside 0.1–0.9) stays clear.
        int rim = 0;
        // Walks all four edges in one loop. Corner pixels are counted twice, which doesn't matter
        // while the expected sum is zero.
        for (int k = 0; k < side; ++k)
            for (int e : {0, side - 1}) rim += (mask->getPixel(k, e).a > 0.0f) + (mask->getPixel(e, k).a > 0.0f);
        EXPECT_EQ(rim, 0) << s.id;
    }
}

TEST(PaintableObjectsTest, MaskSideDividesTheDyeResolution) {
    for (int dye : {1024, 512, 256, 128, 96}) {
        const int side = coverageMaskSide(dye);
        EXPECT_LE(side, std::min(dye, 256)) << dye;
        // 96 is the telling case, as it is no power of two: a side of 64 would fit under the limit
        // but leave a remainder of 32.
        EXPECT_EQ(dye % side, 0) << dye;
    }
}

TEST(PaintableObjectsTest, StageRecordsNameTheObjectsAsTheyAreBuilt) {
    std::string error;
    const auto stages = loadStages(fs::path(POURTIDE_SOURCE_DIR) / "assets" / "stages.json", error);
    ASSERT_TRUE(stages) << error;
    ASSERT_GE(stages->size(), 12u);
    for (const auto& stage : *stages) {
        const std::string& meshName = stage->mesh.name();
        // rfind with position 0 can match only at the start, so this is a prefix test; the
        // substr(7) below then cuts off the seven characters of "meshes/".
        ASSERT_EQ(meshName.rfind("meshes/", 0), 0u) << stage->name();
        const PaintableShape* shape = findPaintableShape(meshName.substr(7));
        ASSERT_NE(shape, nullptr) << meshName;
        EXPECT_EQ(stage->uvPositionTex.name(), "masks/" + shape->id);
        EXPECT_EQ(stage->dippingRotation, shape->dippingRotation) << stage->name() << ": the mapping is laid out for the shape's pose";
        ASSERT_EQ(stage->materials.size(), shape->parts.size()) << stage->name();
        std::vector<int> painted;
        for (std::size_t i = 0; i < stage->materials.size(); ++i) {
            const std::string name = stage->materials[i].mat.name();
            EXPECT_EQ(name, "materials/" + shape->parts[i].material);
            // One matching mark is enough, and the break keeps a material that contains two marks
            // from being listed twice.
            for (const auto& mark : stage->paintedMaterialNames)
                if (name.find(mark) != std::string::npos) {
                    painted.push_back(static_cast<int>(i));
                    break;
                }
        }
        // The list was built in rising index order, so this compares order as well as content.
        EXPECT_EQ(painted, shape->paintedSubMeshes()) << stage->name();
    }

    std::ifstream fluid(fs::path(POURTIDE_SOURCE_DIR) / "assets" / "fluid.json");
    // A file without the key falls back to 1024, while a missing or malformed file makes parse
    // throw and fails the test.
    const int dye = nlohmann::json::parse(fluid).value("dyeResolution", 1024);
    // Comes before the content check because names are looked up among registered objects; the
    // masks get the side that suits the shipped dye resolution.
    registerPaintableObjects(coverageMaskSide(dye));
    EXPECT_EQ(findUnresolvedStageContent(*stages), "");
    EXPECT_EQ(dye % stages->front()->uvPositionTex.get()->width(), 0);
    stages->front()->mesh = engine::AssetRef<engine::Mesh>("meshes/kettle");
    EXPECT_EQ(findUnresolvedStageContent(*stages), "stages[0].mesh: expected a registered mesh, found \"meshes/kettle\"");
    // The name carries a real newline and escape byte, while the expected text is a raw string, so
    // its backslashes are literal characters.
    stages->front()->mesh = engine::AssetRef<engine::Mesh>("meshes/kettle\n\x1b[2J");
    EXPECT_EQ(findUnresolvedStageContent(*stages),
              R"(stages[0].mesh: expected a registered mesh, found "meshes/kettle\n\u001b[2J")") << "one line, no terminal escape";
    // Resources outlive this test, so what was registered here is dropped before another test in
    // the same process can find it.
    engine::Resources::clear();
}

// A handle is a loop standing out of the side it is on, not one bent back into the body with only
// its two ends showing.
TEST(PaintableObjectsTest, HandlesStandOutOfTheirObjects) {
    struct Case {
        const char* id;
        int bodySubMesh, handleSubMesh;
        float side; // +1: the handle is on +x, −1: on −x
    };
    const Case cases[] = {{"mug", 0, 2, 1.0f}, {"teapot", 0, 2, -1.0f}};
    for (const Case& c : cases) {
        const PaintableShape* shape = findPaintableShape(c.id);
        ASSERT_NE(shape, nullptr) << c.id;
        // Multiplying x by the side lets one maximum serve both directions: for the teapot, x =
        // −0.8 counts as 0.8 outwards.
        auto farthest = [&](int sub) {
            float out = -1e9f;
            for (std::uint32_t v : shape->mesh.subMeshes[static_cast<std::size_t>(sub)])
                out = std::max(out, c.side * shape->mesh.positions[v].x);
            return out;
        };
        EXPECT_GT(farthest(c.handleSubMesh), farthest(c.bodySubMesh) + 0.15f) << c.id;
    }
}
