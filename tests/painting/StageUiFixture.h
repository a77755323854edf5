#pragma once
// A UI world with a game manager holding stages of chosen target colours and turns, for the bars
// and lists that read the current stage's record and step.
#include "core/GameManager.h"
#include "engine/core/Resources.h"
#include "support/UiFixture.h"

#include <memory>
#include <vector>

struct StageUiFixture : UiFixture {
    std::vector<std::shared_ptr<PaintableObject>> stages;

    // Appends a stage; the first one added is current.
    PaintableObject& addStage(std::vector<ColorRatio> targets, std::vector<int> turns) {
        auto stage = std::make_shared<PaintableObject>();
        stage->targetColors = std::move(targets);
        stage->colorTurns.assign(turns.begin(), turns.end());
        stages.push_back(stage);
        manager().setPaintableObjects(stages);
        return *stage;
    }
    // Makes stage `index` current, back at step 0.
    void playStage(int index) {
        manager().stageNumber = index;
        manager().currentStep.setValue(0);
    }
    GameManager& manager() {
        if (!manager_) {
            manager_ = std::make_shared<GameManager>();
            engine::Resources::add<GameManager>("GameManager", manager_);
            GameManager::Instance();
        }
        return *manager_;
    }

    static constexpr engine::Color RED{0.9f, 0.1f, 0.1f, 1.0f};
    static constexpr engine::Color BLUE{0.1f, 0.2f, 0.9f, 1.0f};
    static constexpr engine::Color YELLOW{1.0f, 0.85f, 0.1f, 1.0f};
    static constexpr engine::Color HIDDEN{0.3f, 0.8f, 0.3f, 0.0f}; // alpha 0: an inactive target

private:
    std::shared_ptr<GameManager> manager_;
};
