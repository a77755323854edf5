#pragma once
// A pour on the real path, small: a running Application with input and the UI's hit test, a
// 540 × 960 screen, a 32-texel fluid, one stage of three colour turns, the tank rig with the
// pouring parts wired to INGAME, and a pour-time recorder. Fingers go in as pointer events at the
// screen points where fluid-space points of the tank appear.
#include "core/GameManager.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "fluid/FluidConfig.h"
#include "painting/ColorFill.h"
#include "painting/ColorFillUIManager.h"
#include "scene/PourRig.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

class PourFixture : public GLTest {
protected:
    static constexpr double DT = 1.0 / 60.0;
    const engine::Color red{0.9f, 0.1f, 0.1f, 1}, green{0.1f, 0.8f, 0.2f, 1}, blue{0.1f, 0.2f, 0.9f, 1};

    void SetUp() override {
        GLTest::SetUp();
        engine::Prefs::use(nullptr);
        app = std::make_unique<engine::Application>();
        engine::Screen::setSize({540.0f, 960.0f});
        engine::Input::install(*app);
        engine::UiEventSystem::install(*app);
        engine::Haptics::resetCount();
        engine::SoundEventPlayer::clearHistory();
        auto config = std::make_shared<FluidConfig>();
        config->simResolution = 32;
        config->dyeResolution = 32;
        engine::Resources::add<FluidConfig>("FluidConfig", config);
    }
    void TearDown() override { app.reset(); }

    // Builds everything for a stage of `turns` (indices into red, green, blue) and enters INGAME.
    void build(std::vector<int> turns = {0, 1, 2}) {
        auto stage = std::make_shared<PaintableObject>();
        stage->targetColors = {ColorRatio(red, 1), ColorRatio(green, 1), ColorRatio(blue, 1)};
        stage->colorTurns.assign(turns.begin(), turns.end());
        auto manager = std::make_shared<GameManager>();
        manager->setPaintableObjects({stage});
        engine::Resources::add<GameManager>("GameManager", manager);
        gm = &GameManager::Instance();

        bar = &buildBar();
        TankRig tank = buildTankRig();
        tank.camera->setPixelSize(engine::Screen::size());
        rig = buildPourRig(tank, bar);
        wirePourHooks(rig);
        tank.tank->setActive(true);
        frames(1); // the grid and its collider, the solver's targets, the hooks' first look at the state
        gm->gameState.setValue(GameState::INGAME);
        bar->startCalculatingWidth();
    }

    ColorFillUIManager& buildBar() {
        auto& canvas = engine::RectTransform::create("BarCanvas");
        canvas.gameObject().addComponent<engine::Canvas>();
        engine::Canvas::fitRootsToScreen();
        auto& root = engine::RectTransform::create("ColorFillBar", &canvas);
        root.setAnchoredPosition({0.0f, 850.0f}); // near the top, clear of the tank
        engine::RectTransform::create("RootMask", &root).setSizeDelta({900.0f, ColorFill::SEGMENT_HEIGHT});
        return root.gameObject().addComponent<ColorFillUIManager>([](engine::Transform* parent) -> engine::GameObject& {
            auto& rt = engine::RectTransform::create("ColorFill", parent);
            rt.gameObject().addComponent<ColorFill>(rt, rt.gameObject().addComponent<engine::Image>());
            return rt.gameObject();
        });
    }

    // A raycast-target panel over the middle of the screen (and the tank).
    void addPanelOverTheTank() {
        auto& canvas = engine::RectTransform::create("Canvas");
        canvas.gameObject().addComponent<engine::Canvas>();
        engine::Canvas::fitRootsToScreen();
        auto& panel = engine::RectTransform::create("Panel", &canvas);
        panel.setSizeDelta({300.0f, 300.0f});
        panel.gameObject().addComponent<engine::Image>();
    }

    // Where fluid-space point `p` of the tank appears on the screen.
    glm::vec2 screenOf(glm::vec2 p) const {
        const glm::vec3 world((p.x - 0.5f) * TankRig::TANK_SIZE, 0.0f, (p.y - 0.5f) * TankRig::TANK_SIZE);
        return glm::vec2(rig.tank.camera->worldToScreenPoint(world));
    }
    void pointer(engine::PointerEvent::Kind kind, glm::vec2 screen) { engine::Input::handlePointerEvent({kind, 0, screen}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) app->frame(DT);
    }
    // A finger down at `from`, moved in even steps to `to` over `steps` frames, then lifted.
    void stroke(glm::vec2 from, glm::vec2 to, int steps = 20, bool lift = true) {
        pointer(engine::PointerEvent::Kind::Down, screenOf(from));
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            pointer(engine::PointerEvent::Kind::Move, screenOf(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps))));
            frames(1);
        }
        if (!lift) return;
        pointer(engine::PointerEvent::Kind::Up, screenOf(to));
        frames(1);
    }
    float timeOn(const engine::Color& c) const {
        const auto results = bar->getResults();
        const auto it = results.find(c);
        return it == results.end() ? 0.0f : it->second;
    }
    float dyeMax() const {
        float worst = 0.0f;
        for (const engine::Color& c : testgl::readBack(*rig.tank.simulation->capturedRenderTexture())->getPixels())
            worst = std::max({worst, c.r, c.g, c.b});
        return worst;
    }

    std::unique_ptr<engine::Application> app;
    GameManager* gm = nullptr;
    ColorFillUIManager* bar = nullptr;
    PourRig rig;
};
