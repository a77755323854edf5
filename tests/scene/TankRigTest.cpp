// The tank as the camera shows it: water over the floor where no paint floats, the dye over the
// water where it does; the six tank styles each build a body and look unlike one another.
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "fluid/FluidConfig.h"
#include "scene/TankBody.h"
#include "scene/TankRig.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

// Holds the application and a small picture for the camera to draw into. The application is
// declared first, so it is destroyed last, after the picture has been let go.
struct TankView : ::testing::Test {
    engine::Application app;
    std::shared_ptr<engine::RenderTexture> target;

    TankView() {
        testgl::window();
        auto config = std::make_shared<FluidConfig>();
        config->simResolution = 32;
        config->dyeResolution = 64;
        // Registered in the constructor, so the small grids are in place before a test builds a
        // rig.
        engine::Resources::add<FluidConfig>("FluidConfig", config);
        target = std::make_shared<engine::RenderTexture>(54, 96, engine::RenderTextureFormat::RGBA8, "view", true);
    }

    // What the camera sees at the middle of the picture (the liquid's centre, near enough).
    engine::Color centre(TankRig& rig) {
        // Points the rig's camera at the fixture's picture on each call, because every style
        // brings a new rig. The pixel read is 27, 48 of the 54 by 96 picture.
        rig.camera->setTargetTexture(target);
        engine::Renderer::render(*rig.camera);
        return testgl::readBack(*target)->getPixel(target->width() / 2, target->height() / 2);
    }
};

TEST_F(TankView, NoPaintShowsWaterAndPaintFloatsOverIt) {
    for (const TankStyle& style : tankStyles()) {
        SCOPED_TRACE(style.name);
        TankRig rig;
        app.loadScene([&] { rig = buildTankRig(style); rig.tank->setActive(true); });
        // One frame runs between loading the scene and taking the first picture.
        app.frame(1.0 / 60.0);
        const engine::Color water = centre(rig);
        // The three channels together must pass 0.9, an average of 0.3 each, which black or nearly
        // black cannot reach.
        EXPECT_GT(water.r + water.g + water.b, 0.9f) << "water over the floor, never black";

        rig.simulation->startSimulation();
        // Puts red paint at half the width and half the depth, the spot that centre() looks at. No
        // frame runs before the next picture, so the paint is seen as it was laid down.
        rig.simulation->splat({0.9f, 0.1f, 0.1f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f});
        const engine::Color paint = centre(rig);
        EXPECT_GT(paint.r, 0.6f);
        EXPECT_LT(paint.g, 0.35f) << "the paint shows as itself over the water";
    }
}

TEST(TankBody, EveryStyleBuildsItsPartsAroundTheLiquid) {
    std::set<std::tuple<float, int, float, float, float>> looks;
    for (const TankStyle& style : tankStyles()) {
        SCOPED_TRACE(style.name);
        const engine::MeshData mesh = tankBodyMesh(style);
        // Must hold before the lining is picked out by its index below.
        ASSERT_EQ(mesh.subMeshCount(), TANK_PART_COUNT);
        for (const auto& part : mesh.subMeshes) EXPECT_FALSE(part.empty());
        float widest = 0.0f, top = -1e9f, bottom = 1e9f;
        // Reaches the lining's corners through its index list, since the parts share one array of
        // positions. The loop after it scans the whole body for its top and bottom.
        for (std::uint32_t i : mesh.subMeshes[TANK_LINING]) widest = std::max(widest, std::abs(mesh.positions[i].x));
        for (const glm::vec3& p : mesh.positions) {
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
        EXPECT_NEAR(widest, TankRig::TANK_SIZE * 0.5f, 1e-4f) << "the lining meets the liquid's edge";
        EXPECT_FLOAT_EQ(top, style.rimHeight);
        // The body has to reach deeper than the liquid, so that there is a floor beneath it.
        EXPECT_LT(bottom, -style.depth);
        // Five values stand for a tank's look. Two styles that agree in these would collapse into
        // one entry and fail the count below, even if they differed in something else.
        looks.insert({style.cornerRadius, static_cast<int>(style.pattern), style.wallColor.r, style.wallColor.g, style.rimColor.b});
    }
    EXPECT_EQ(looks.size(), tankStyles().size()) << "no two tanks alike";
}

} // namespace

namespace {

TEST(TankFraming, TheWholeRimFitsTheScreenOnTallAndWidePhones) {
    // Width over height is 0.5625, about 0.46 and 0.625, so the framing is tried on either side of
    // the first shape.
    for (const glm::vec2 screen : {glm::vec2(540.0f, 960.0f), glm::vec2(540.0f, 1170.0f), glm::vec2(600.0f, 960.0f)}) {
        SCOPED_TRACE(testing::Message() << screen.x << " x " << screen.y);
        engine::Application app;
        TankRig rig;
        app.loadScene([&] { rig = buildTankRig(); });
        // The size is set before the frame runs, so the camera can be fitted to this screen when
        // its points are projected.
        rig.camera->setPixelSize(screen);
        app.frame(1.0 / 60.0);
        const TankStyle& style = tankStyles().front();
        // Half the liquid's width plus the wall and the lip gives the outer edge of the rim. The
        // corners are taken as those of a full square, so a rounded rim would lie within them.
        const float edge = TankRig::TANK_SIZE * 0.5f + style.wallThickness + style.lipWidth;
        for (const glm::vec3 corner : {glm::vec3(-edge, style.rimHeight, -edge), glm::vec3(edge, style.rimHeight, -edge),
                                       glm::vec3(-edge, style.rimHeight, edge), glm::vec3(edge, style.rimHeight, edge)}) {
            const glm::vec3 at = rig.camera->worldToScreenPoint(corner);
            EXPECT_GT(at.x, 0.0f);
            EXPECT_LT(at.x, screen.x);
            // On a screen 960 high the rim must stay between 192 and 748.8; on one 1170 high,
            // between 234 and 912.6.
            EXPECT_GT(at.y, screen.y * 0.2f) << "clear of the turn list";
            EXPECT_LT(at.y, screen.y * 0.78f) << "clear of the order card";
        }
    }
}

} // namespace
