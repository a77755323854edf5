// The dip demo end to end on a small tank: the first stage's object is set up from its record,
// a scripted finger pours and stirs through the real input path, the object is dipped and painted
// with the live dye, scored, pulled back up to its showcase pose, and the results come up.
#include "core/GameManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidConfig.h"
#include "engine/render/Texture2D.h"
#include "fluid/FluidSimulation.h"
#include "painting/EvaluateResult.h"
#include "scene/DipDemoScene.h"
#include "scene/PaintableObjects.h"
#include "scene/PaintableRig.h"
#include "painting/PaintableObjectLoader.h"
#include "painting/PreviewObject.h"
#include "scene/SkyColors.h"
#include "scene/StageLoader.h"
#include "support/GLTest.h"
#include "support/UiFixture.h"

#include <glm/geometric.hpp>

#include <filesystem>

namespace fs = std::filesystem;

// Takes the stage's object from loaded content through the dip to its score, in the test's GL
// window. Each test calls loadContent first, builds its scene inside app.loadScene and then moves
// it on with frames(). The resources and the GameManager are shared by the whole process, so the
// destructor clears the former and loadContent puts the latter back on stage 0.
struct DipDemo : UiFixture {
    DipDemo() { testgl::window(); }
    ~DipDemo() override { engine::Resources::clear(); }

    // The shipped content, the liquid on a smaller grid; stage 0 current.
    void loadContent() {
        std::string error;
        const fs::path assets = fs::path(POURTIDE_SOURCE_DIR) / "assets";
        ASSERT_TRUE(registerFluidConfig((assets / "fluid.json").string(), error)) << error;
        // The registered config is changed in place, which has to happen before a scene is built
        // on it.
        auto config = engine::Resources::load<FluidConfig>("FluidConfig");
        config->simResolution = 128;
        config->dyeResolution = 256;
        config->pressureItertaion = 10;
        ASSERT_TRUE(registerStages(assets / "stages.json", error)) << error;
        ASSERT_TRUE(registerSkyColors(assets / "skies.json", error)) << error;
        // The mask side is derived from the reduced dye resolution of 256, so this call must
        // follow the change above. Made earlier, it would size the masks for the shipped grid.
        registerPaintableObjects(coverageMaskSide(config->dyeResolution));
        GameManager::Instance().stageNumber = 0;
    }
};

TEST_F(DipDemo, PourDipScoreAndShowTheResults) {
    loadContent();
    GameManager& gm = GameManager::Instance();
    const PaintableObject& stage = gm.currentPaintableObject();

    SceneContext context;
    context.headless = true;
    app.loadScene([&] { buildDipDemoScene(context); });
    engine::Camera::main()->setPixelSize({540.0f, 960.0f}); // the window the fingers and the UI share
    std::vector<Evaluation> results;
    frames();
    // The listener goes on after the first frames, once the scene's objects can be found, and
    // before the long run in which the evaluation falls.
    engine::GameObject::findWithTag("FluidSim")->getComponent<EvaluateResult>()->_onEvaluateComplete.addListener(
        [&](const Evaluation& e) { results.push_back(e); });
    engine::GameObject* object = engine::GameObject::find("PaintableObject");
    ASSERT_NE(object, nullptr);
    ASSERT_NE(engine::GameObject::find("PourHud"), nullptr);
    EXPECT_EQ(object->transform().position(), glm::vec3(0.0f, 4.5f, 5.0f)) << "set up and waiting out of view";

    // 1080 frames cover the pour, the dip, the scoring and the way back up. Expecting exactly one
    // result afterwards also catches an object that is scored twice.
    frames(60 * 18);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0].fillRatio, 30.0f) << "the fingers' pour covers much of the object's film";
    // A ratio of 1 means a colour has just the share the order asks for. Live dye mixes and
    // drifts, hence the wide band from 0.6 to 1.4. The loop would pass on an empty dictionary,
    // which the size check below rules out.
    for (const auto& [color, ratio] : results[0].colorRatioDict) EXPECT_NEAR(ratio, 1.0f, 0.4f) << "equal turns, equal shares";
    EXPECT_EQ(results[0].colorRatioDict.size(), stage.targetColors.size());
    const auto& materials = object->getComponent<engine::MeshRenderer>()->sharedMaterials();
    const auto dye = engine::GameObject::findWithTag("FluidSim")->getComponent<FluidSimulation>()->capturedRenderTexture();
    EXPECT_EQ(materials[0]->mainTexture(), dye) << "the painted body shows the dye";
    EXPECT_EQ(materials[1]->mainTexture(), nullptr);
    EXPECT_LT(glm::distance(object->transform().position(), stage.position), 1e-3f) << "back up at the showcase";
    EXPECT_EQ(gm.gameState.value(), GameState::RESULTS);
    EXPECT_FALSE(engine::GameObject::find("PourHud")->getComponent<engine::Canvas>()->enabled()) << "the pour's displays made way";
    EXPECT_NE(engine::GameObject::find("ResultsCanvas"), nullptr);
    ASSERT_TRUE(context.screenshot);
}

TEST_F(DipDemo, TheGameStatesSetUpPreviewAndDipTheStagesObject) {
    loadContent();
    GameManager& gm = GameManager::Instance();
    PaintableRig rig;
    app.loadScene([&] {
        TankRig tank = buildTankRig();
        tank.tank->setActive(true);
        rig = buildPaintableRig(tank);
        // No fingers, HUD or results screen are built here, so the test moves gameState by hand
        // and the hooks wired here answer it.
        wirePaintableHooks(rig);
    });
    frames();
    EXPECT_FALSE(rig.preview->gameObject().activeSelf()) << "no preview on the title";
    // No frame runs between setting a state and the checks after it, so the hooks must do their
    // work within setValue itself.
    gm.gameState.setValue(GameState::ORDER);
    EXPECT_TRUE(rig.preview->gameObject().activeSelf());
    EXPECT_EQ(rig.preview->paintedMaterials().size(), 1u);
    EXPECT_EQ(rig.object->transform().position(), PaintableObjectLoader::START_POSITION);
    gm.gameState.setValue(GameState::INGAME);
    EXPECT_FALSE(rig.preview->gameObject().activeSelf());
    gm.gameState.setValue(GameState::EVLAUATE);
    // Unlike the earlier states, the dip takes time: 180 frames pass before the body's texture is
    // compared with the captured dye.
    frames(60 * 3);
    const auto dye = engine::GameObject::findWithTag("FluidSim")->getComponent<FluidSimulation>()->capturedRenderTexture();
    EXPECT_EQ(rig.object->getComponent<engine::MeshRenderer>()->sharedMaterials()[0]->mainTexture(), dye);
}

TEST_F(DipDemo, ADyePictureStandsForThePourAndIsScoredAsPoured) {
    loadContent();
    const PaintableObject& stage = GameManager::Instance().currentPaintableObject();
    // Stripes of the order's first two colours over the whole field.
    auto picture = std::make_shared<engine::Texture2D>(64, 64, engine::TextureFormat::RGBA8);
    // Stripes are eight pixels wide: x from 0 to 7 takes the first colour, 8 to 15 the second, and
    // so on. Each colour gets 32 of the 64 columns, which makes the shares exactly equal.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture->setPixel(x, y, stage.targetColors[static_cast<std::size_t>((x / 8) % 2)].color);
    picture->apply();
    SceneContext context;
    context.headless = true;
    context.dyePicture = picture;
    app.loadScene([&] { buildDipDemoScene(context); });
    std::vector<Evaluation> results;
    frames();
    engine::GameObject::findWithTag("FluidSim")->getComponent<EvaluateResult>()->_onEvaluateComplete.addListener(
        [&](const Evaluation& e) { results.push_back(e); });
    // 420 frames are enough here, against 1080 above, because the picture replaces the pour.
    frames(60 * 7);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_GT(results[0].fillRatio, 95.0f);
    // The stripes are exact halves, so the tolerance can be far tighter than the 0.4 allowed for a
    // live pour.
    for (const auto& [color, ratio] : results[0].colorRatioDict) EXPECT_NEAR(ratio, 1.0f, 1e-3f);
}
