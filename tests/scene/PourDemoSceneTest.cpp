// The pour demo end to end on a small fluid: the recorded pour under tests/data replayed through
// Input, the camera's ray and the tank, and the refusals of the command around it.
#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputReplay.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "fluid/FluidConfig.h"
#include "fluid/Stirrer.h"
#include "painting/ColorFill.h"
#include "painting/ColorFillUIManager.h"
#include "scene/GameStartup.h"
#include "scene/PourDemoScene.h"
#include "scene/TankRig.h"
#include "support/GLTest.h"
#include "support/PourtideProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <fstream>
#include <sstream>


namespace {

// Covers the demo in two ways. The first test builds the scene inside this process, steps the
// application until the recording has run out, then reads the outcome from the game manager, the
// colour bar and the stirring stick. The second starts the program as its own process and judges
// it from outside, by exit code, error output and the files it leaves.
const std::string RECORDED_POUR = std::string(POURTIDE_SOURCE_DIR) + "/tests/data/pour-duck.txt";

using PourDemo = GLTest;

TEST_F(PourDemo, theRecordedPourPoursEveryTurnThenStirsAndTheBarShowsItsTimes) {
    std::string error;
    auto script = engine::InputScript::load(RECORDED_POUR, error);
    ASSERT_TRUE(script) << error;
    {
        // The inner block destroys the replay and then the application before the fixture is torn
        // down.
        engine::Application app;
        engine::Screen::setSize({270.0f, 480.0f});
        engine::Font::addSearchPath(std::string(POURTIDE_ASSETS_DIR) + "/fonts");
        engine::Input::install(app);
        engine::UiEventSystem::install(app);
        engine::InputReplay replay(std::move(*script));
        replay.install(app);
        ASSERT_TRUE(loadGameContent(POURTIDE_ASSETS_DIR, error)) << error;
        // The recording pours the duck's four turns; the demo plays the longest stage, so the
        // duck is made the only one.
        auto manager = engine::Resources::load<GameManager>("GameManager");
        ASSERT_NE(manager, nullptr);
        const auto& stages = manager->paintableObjects();
        const auto duck = std::find_if(stages.begin(), stages.end(), [](const auto& s) { return s->name() == "Duck"; });
        ASSERT_NE(duck, stages.end());
        // The duck is copied into the new list before the old one is replaced, so the iterator
        // must not be used after this line.
        manager->setPaintableObjects({*duck});
        auto config = std::make_shared<FluidConfig>();
        config->simResolution = 32;
        config->dyeResolution = 32;
        // The order matters: loading the game content comes first, then the loaded config is
        // removed and the 32-cell one added, all before the scene is built, so that the scene can
        // only find the small one.
        engine::Resources::removeAll<FluidConfig>(); // the shipped fluid, made small
        engine::Resources::add<FluidConfig>("FluidConfig", config);
        SceneContext context;
        context.headless = true;
        app.loadScene([&] { buildPourDemoScene(context); });
        engine::Camera::main()->setPixelSize(engine::Screen::size()); // as the window would be
        int frames = 0;
        // The cap ends the loop even if the replay never finishes: 2000 frames at 1/60 s are about
        // 33 seconds of play.
        while (!replay.finished() && frames < 2000) {
            app.frame(1.0 / 60.0);
            ++frames;
        }

        GameManager& gm = GameManager::Instance();
        EXPECT_EQ(gm.maxSteps(), 4);
        EXPECT_EQ(gm.currentStep.value(), 6) << "four pours, then two stirring strokes";
        auto* bar = engine::GameObject::find("ColorFillBar")->getComponent<ColorFillUIManager>();
        ASSERT_NE(bar, nullptr);
        const auto results = bar->getResults();
        // Four turns but three entries, since times are gathered by colour and not by turn.
        ASSERT_EQ(results.size(), 3u);
        float total = 0.0f;
        for (const auto& [color, seconds] : results) {
            EXPECT_GT(seconds, 0.3f);
            total += seconds;
        }
        // The segments' widths are the recorded times' shares of the bar.
        for (std::size_t k = 0; k < results.size(); ++k) {
            const ColorFill& slot = *bar->colorFills()[k];
            const float width = static_cast<engine::RectTransform&>(slot.transform()).sizeDelta().x;
            // Slot k is paired with result k by position. For times of 1, 1 and 2 seconds the
            // third segment should take half the bar, within half a unit.
            EXPECT_NEAR(width, bar->totalWidth() * (results.begin() + static_cast<std::ptrdiff_t>(k))->second / total, 0.5f);
        }
        auto* stick = engine::GameObject::find("Stirrer");
        ASSERT_NE(stick, nullptr) << "the stick came in";
        EXPECT_LT(std::abs(stick->transform().position().x), TankRig::TANK_SIZE * 0.5f);
    }
}

TEST(PourDemoCommand, aMalformedScriptIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    const auto bad = dir / "bad.txt";
    std::ofstream(bad) << "pourtide-input 1\n0.5 down 0 0.5 0.5\n0.6 wiggle 0 0.5 0.5\n";
    // Only the path is formed here; the directory isn't created, so finding it later would mean
    // the program had made it.
    const auto data = dir / "data";
    const int code = runPourtide({"--headless", "--scene", "pour-demo", "--script", bad.string(), "--data-dir", data.string(),
                                  "--screenshot", (dir / "shot.png").string()},
                                 dir / "errors.txt");
    EXPECT_NE(code, 0);
    std::stringstream errors;
    errors << std::ifstream(dir / "errors.txt").rdbuf();
    // The whole output is compared, so one extra line of logging on the error stream would fail
    // this too.
    EXPECT_EQ(errors.str(), "pourtide: " + bad.string() + ":3: expected down, move or up, found \"wiggle\"\n");
    EXPECT_FALSE(std::filesystem::exists(data)) << "no data directory, no preferences";
    EXPECT_FALSE(std::filesystem::exists(dir / "shot.png"));
}

} // namespace
