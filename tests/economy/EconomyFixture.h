#pragma once
// The outside services of MonetisationFixture, plus what the economy's screens stand on: the
// fingers, a game manager with three stages (so a stage advance is seen), the loading cover and
// the SDK hub, the ad SDK up with a rewarded advert ready.
#include "monetisation/MonetisationFixture.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "monetisation/ThirdParties.h"
#include "screens/LoadingCover.h"

#include <memory>

struct EconomyFixture : MonetisationFixture {
    std::shared_ptr<GameManager> manager;

    void SetUp() override {
        MonetisationFixture::SetUp();
        startRun();
    }
    // A new run over the same preferences (a restart of the game).
    void startRun() {
        launch();
        engine::Screen::setSize({540.0f, 960.0f});
        engine::Input::install(*app);
        manager = std::make_shared<GameManager>();
        manager->setPaintableObjects({std::make_shared<PaintableObject>(), std::make_shared<PaintableObject>(),
                                      std::make_shared<PaintableObject>()});
        engine::Resources::add<GameManager>("GameManager", manager);
        GameManager::Instance();
        LoadingCover::build();
        ThirdParties::instance();
        frame();
        ads->completeInitialization();
        ads->makeReady(engine::AdKind::Rewarded, "android-rewarded");
    }

    GameManager& game() { return GameManager::Instance(); }
    int coins() { return game().coinManager->amount(); }

    void tap(glm::vec2 at = {270.0f, 480.0f}) {
        engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Down, 0, at});
        frame();
        engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Up, 0, at});
        frame();
    }
    // The shown rewarded advert grants its reward / is closed early.
    void watchRewarded() { frame(); ads->grantReward(); ads->close(); frame(); }
    void closeRewardedEarly() { frame(); ads->close(); frame(); }
};
