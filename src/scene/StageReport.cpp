/*
 * Collects a stage's figures in two steps and writes them as one JSON line. The evaluation stores
 * a pending record, update notes whether the lootbox filled up meanwhile, and the next TITLE state
 * writes the line, since only then are the coins and the bar settled. The same TITLE takes the
 * wallet amount that the following stage is measured against.
 */
#include "scene/StageReport.h"

#include "core/GameManager.h"
#include "core/PrefKey.h"
#include "economy/LootboxProgress.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "fluid/Stirrer.h"
#include "painting/EvaluateResult.h"
#include "painting/StarsManager.h"

#include <nlohmann/json.hpp>

// Opens nothing yet; start does. The pointers in `sources` are not owned and are used without a
// null check.
StageReport::StageReport(Sources sources, std::string path, int stageLimit)
    : sources_(sources), path_(std::move(path)), stageLimit_(stageLimit) {}

void StageReport::start() {
    if (!path_.empty()) {
        file_.reset(std::fopen(path_.c_str(), "w"));
        if (!file_) std::fprintf(stderr, "pourtide: cannot write the report %s; the run goes on without it\n", path_.c_str());
    }
    GameManager& gm = GameManager::Instance();
    // Run-time listeners: the scene's own bindings stay the editor's.
    sources_.evaluator->_onEvaluateComplete.addListener([this](const Evaluation& evaluation) {
        GameManager& manager = GameManager::Instance();
        // Stage number, VIP flag and starting wallet are captured now, because the line is written
        // only when the next title comes.
        pending_ = Finished{manager.stageNumber + 1, manager.currentPaintableObject().isVIP, evaluation, walletAtTitle_};
        boxOpened_ = false;
    });
    subscriptions_.add(gm.gameState.subscribe([this](GameState state) {
        if (state != GameState::TITLE) return;
        // A title without a finished stage before it, such as the first, writes nothing and only
        // takes the wallet amount.
        if (pending_) writeLine(*pending_);
        pending_.reset();
        walletAtTitle_ = GameManager::Instance().coinManager->amount();
    }));
}

// The box opens while the lootbox screen shows, and the bar is back at 0 before the title.
void StageReport::update() {
    // Sets the flag and never clears it; the next evaluation does. The bar has to be caught while
    // full, as its value at the title no longer shows it.
    if (pending_ && sources_.lootbox->gameObject().activeInHierarchy() && sources_.lootbox->currentFill() >= LootboxProgress::FULL)
        boxOpened_ = true;
}

// boxOpened_ is read from the member, not from `stage`, so the line must be written before another
// evaluation resets it.
void StageReport::writeLine(const Finished& stage) {
    ++finished_;
    if (file_) {
        // The coins are the net change since the previous title: 230 now and 169 then gives 61.
        const int wallet = GameManager::Instance().coinManager->amount();
        nlohmann::json ratios = nlohmann::json::array();
        for (const auto& entry : stage.evaluation.colorRatioDict) ratios.push_back(entry.second);
        const nlohmann::json line = {
            {"stage", stage.stage},
            {"vip", stage.vip},
            {"fillRatio", stage.evaluation.fillRatio},
            {"colorRatios", ratios},
            {"stars", StarsManager::starsFor(stage.evaluation)},
            {"coins", wallet - stage.walletBefore},
            {"wallet", wallet},
            {"lootbox", engine::Prefs::getInt(PrefKey::filled, 0)},
            {"boxOpened", boxOpened_},
            {"stick", sources_.stirrer->index},
            {"tank", engine::Prefs::getInt(PrefKey::barrelIndex, 0)},
        };
        const std::string text = line.dump() + "\n";
        std::fputs(text.c_str(), file_.get());
        std::fflush(file_.get());
    }
    // Counts stages, not written lines, so the limit also works without a file.
    if (stageLimit_ > 0 && finished_ >= stageLimit_) engine::Application::instance().requestQuit();
}
