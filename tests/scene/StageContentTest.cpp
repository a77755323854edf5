// The shipped stages, loaded as the game loads them at start-up, checked for what play needs of
// the data beyond what the loader refuses: colours a player can tell apart, turns that pour every
// ordered colour, masks that fit the dye field, painted materials and portraits that exist, and
// poses that put the object somewhere. No GL: masks and portraits are CPU textures.
#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "fluid/FluidConfig.h"
#include "painting/ColorUtility.h"
#include "painting/PaintedMaterials.h"
#include "scene/GameStartup.h"
#include "scene/PaintableObjects.h"
#include "scene/PaintableRig.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace {

// ΔE*ab: the swatches of one order must read as different colours at a glance (2.3 is barely
// noticeable; the pastel orders sit near 20).
constexpr float MIN_TARGET_DELTA_E = 15.0f;
// The turn list shows every turn in one row: six 112-unit items with their gaps fill its 900 units.
constexpr std::size_t MAX_TURNS = 6;
// The last attribution milestone is sent on clearing the thirtieth stage.
constexpr std::size_t MILESTONE_STAGES = 30;

// Where the tank's camera stands: 6.7 units from the liquid, 62° above it, in front (−z).
constexpr glm::vec3 CAMERA_POSITION{0.0f, 5.92f, -3.30f};
// A flat object (a deck, a guitar) tilted further than this from the camera in its preview reads
// as a plank seen edge-on, not as the thing ordered.
constexpr float MAX_FLAT_FACE_TILT_DEGREES = 40.0f;
// In the showcase after the dip the side built up may lean away, but not so far that the camera
// sees the object's base or its edge instead of what was painted.
constexpr float MAX_SHOWCASE_TILT_DEGREES = 75.0f;

// Degrees between the object's built-up side, turned by `euler`, and the way to the camera.
float tiltFromCamera(const glm::vec3& euler, const glm::vec3& at) {
    const glm::vec3 face = engine::eulerToQuat(euler) * glm::vec3(0.0f, 1.0f, 0.0f);
    const float c = glm::dot(face, glm::normalize(CAMERA_POSITION - at));
    return glm::degrees(std::acos(glm::clamp(c, -1.0f, 1.0f)));
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Loaded once for the suite: drawing the portraits and baking the masks is most of its time.
class StageContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        app = std::make_unique<engine::Application>();
        std::string error;
        loaded = loadGameContent(POURTIDE_ASSETS_DIR, error);
        loadError = error;
    }
    static void TearDownTestSuite() {
        engine::Resources::clear();
        app.reset();
    }
    void SetUp() override {
        ASSERT_TRUE(loaded) << loadError;
        manager = engine::Resources::load<GameManager>("GameManager");
        ASSERT_NE(manager, nullptr);
    }

    static inline std::unique_ptr<engine::Application> app;
    static inline bool loaded = false;
    static inline std::string loadError;
    std::shared_ptr<GameManager> manager;
};

TEST_F(StageContent, EveryMilestoneStageExistsAndEveryStageHasItsOwnName) {
    const auto& stages = manager->paintableObjects();
    EXPECT_GE(stages.size(), MILESTONE_STAGES);
    std::set<std::string> names;
    for (const auto& s : stages) EXPECT_TRUE(names.insert(s->name()).second) << s->name() << " is registered twice";
}

TEST_F(StageContent, EveryOrderCanBeMetAndToldApart) {
    const auto& stages = manager->paintableObjects();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const PaintableObject& s = *stages[i];
        SCOPED_TRACE(testing::Message() << "stage " << i + 1 << " (" << s.name() << ")");
        const auto& colours = s.targetColors;
        for (std::size_t a = 0; a < colours.size(); ++a)
            for (std::size_t b = a + 1; b < colours.size(); ++b)
                EXPECT_GE(ColorUtility::deltaEDifference(colours[a].color, colours[b].color), MIN_TARGET_DELTA_E)
                    << "targetColors[" << a << "] and [" << b << "]";
        EXPECT_FALSE(s.colorTurns.empty());
        EXPECT_LE(s.colorTurns.size(), MAX_TURNS);
        std::set<int> poured;
        for (int turn : s.colorTurns) {
            ASSERT_TRUE(turn >= 0 && turn < static_cast<int>(colours.size())) << turn;
            poured.insert(turn);
        }
        bool anyActive = false;
        for (std::size_t k = 0; k < colours.size(); ++k) {
            const bool active = colours[k].color.a > 0.0f && colours[k].weight > 0.0f;
            anyActive |= active;
            // A share asked for but never poured can never be met.
            if (active) {
                EXPECT_TRUE(poured.count(static_cast<int>(k))) << "targetColors[" << k << "] is never poured";
            }
        }
        EXPECT_TRUE(anyActive);
    }
}

TEST_F(StageContent, ObjectsMasksAndPortraitsResolveAndPosesAreUsable) {
    const auto fluid = engine::Resources::load<FluidConfig>("FluidConfig");
    ASSERT_NE(fluid, nullptr);
    const int dye = fluid->dyeResolution;
    const auto& stages = manager->paintableObjects();
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const PaintableObject& s = *stages[i];
        SCOPED_TRACE(testing::Message() << "stage " << i + 1 << " (" << s.name() << ")");
        const auto mesh = s.mesh.get();
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(static_cast<int>(s.materials.size()), mesh->subMeshCount()) << "one material per sub-mesh";
        bool anyPainted = false;
        for (const auto& m : s.materials) anyPainted |= isPaintedMaterial(m.mat.name(), s.paintedMaterialNames);
        EXPECT_TRUE(anyPainted) << "nothing of the object takes the dye";
        for (const auto& mark : s.paintedMaterialNames) {
            bool found = false;
            for (const auto& m : s.materials) found |= m.mat.name().find(mark) != std::string::npos;
            EXPECT_TRUE(found) << "painted name \"" << mark << "\" is in no material";
        }

        const auto mask = s.uvPositionTex.get();
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->width(), mask->height());
        EXPECT_TRUE(mask->width() > 0 && mask->width() <= dye && dye % mask->width() == 0)
            << "mask side " << mask->width() << " against dyeResolution " << dye;

        const auto portrait = s.customerPicture.get();
        EXPECT_NE(portrait, nullptr) << s.customerPicture.name();
        EXPECT_NE(s.customerPicture.name(), "customers/default") << "a customer with the stand-in face";
        EXPECT_FALSE(s.customerName.empty());
        EXPECT_FALSE(s.customerGreeting.empty());
        EXPECT_FALSE(s.customerOrder.empty());

        for (const glm::vec3& v : {s.position, s.previewRotation, s.dippingRotation, s.faceUpRotation, s.axisVector})
            EXPECT_TRUE(finite(v)) << v.x << ", " << v.y << ", " << v.z;
        EXPECT_GT(glm::length(s.axisVector), 0.0f) << "the wobble needs an axis";
        EXPECT_TRUE(std::isfinite(s.scale) && s.scale > 0.0f) << s.scale;
    }
}

// Every object is built with the side that shows facing +y: the preview turns a flat one's face to
// the camera, and the showcase never turns that side away from it.
TEST_F(StageContent, PosesShowTheObjectsFaceToTheCamera) {
    const auto& stages = manager->paintableObjects();
    int flatStages = 0;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const PaintableObject& s = *stages[i];
        const std::string id = s.mesh.name().substr(s.mesh.name().rfind('/') + 1);
        SCOPED_TRACE(testing::Message() << "stage " << i + 1 << " (" << id << ")");
        EXPECT_LE(tiltFromCamera(s.faceUpRotation, s.position), MAX_SHOWCASE_TILT_DEGREES) << "showcase";
        const PaintableShape* shape = findPaintableShape(id);
        ASSERT_NE(shape, nullptr);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (int sub : shape->paintedSubMeshes())
            for (std::uint32_t index : shape->mesh.subMeshes[static_cast<std::size_t>(sub)]) {
                lo = glm::min(lo, shape->mesh.positions[index]);
                hi = glm::max(hi, shape->mesh.positions[index]);
            }
        const glm::vec3 extent = hi - lo;
        if (extent.y > 0.3f * std::min(extent.x, extent.z)) continue;
        ++flatStages;
        EXPECT_LE(tiltFromCamera(s.previewRotation, PREVIEW_POSITION), MAX_FLAT_FACE_TILT_DEGREES) << "preview";
    }
    EXPECT_GT(flatStages, 0) << "the skateboard at least is flat";
}

// The list opens on two colours and never asks for more than one new colour from one stage to the
// next, so each step up in difficulty comes alone.
TEST_F(StageContent, OrdersGrowOneColourAtATime) {
    const auto& stages = manager->paintableObjects();
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front()->targetColors.size(), 2u);
    for (std::size_t i = 1; i < stages.size(); ++i)
        EXPECT_LE(stages[i]->targetColors.size(), stages[i - 1]->targetColors.size() + 1) << "stage " << i + 1;
}

} // namespace
