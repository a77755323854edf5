#pragma once
// StageReport — one JSON line per finished stage, written as the next stage's title comes:
//
//   {"stage":5,"vip":true,"fillRatio":93.1,"colorRatios":[1.02,0.97],"stars":3,"coins":61,
//    "wallet":230,"lootbox":0,"boxOpened":true,"stick":4,"tank":0}
//
// `stage` is the stage as the player counts it (1-based); `fillRatio` is in percent;
// `colorRatios` are the evaluation's, in the order of the stage's target colours; `coins` is what
// the stage paid into the wallet and `wallet` the amount after it; `lootbox` is the bar's
// progress after the stage (0 after an opened box); `stick` and `tank` are the equipped indices.
// Each line is flushed as it is written, so a run killed midway keeps the stages it finished.
// After `stageLimit` lines (0: no limit) the run is asked to quit.
#include "engine/core/Component.h"
#include "engine/reactive/SubscriptionBag.h"
#include "painting/Evaluation.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

class EvaluateResult;
class LootboxProgress;
class Stirrer;

class StageReport : public engine::Component {
public:
    struct Sources {
        EvaluateResult* evaluator = nullptr;
        LootboxProgress* lootbox = nullptr;
        Stirrer* stirrer = nullptr;
    };

    // `path` empty: nothing is written, but the stage limit still holds. A file that cannot be
    // opened is said once on stderr and the run goes on.
    StageReport(Sources sources, std::string path, int stageLimit);

    int stagesFinished() const { return finished_; }

protected:
    void start() override;
    void update() override;

private:
    struct Finished {
        int stage = 0;
        bool vip = false;
        Evaluation evaluation;
        int walletBefore = 0;
    };
    void writeLine(const Finished& stage);

    Sources sources_;
    std::string path_;
    int stageLimit_;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    engine::SubscriptionBag subscriptions_;
    int walletAtTitle_ = 0;
    std::optional<Finished> pending_;
    bool boxOpened_ = false;
    int finished_ = 0;
};
