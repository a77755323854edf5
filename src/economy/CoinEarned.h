#pragma once
// CoinEarned — the stage's coin reward on the result screen: counts its label from 0 to the
// reward, bursts one coin particle per coin towards the wallet and pays the coins in.
//
//   the star row sets newAmt (27, 34 or 41) → rollCoins():
//     0 s  the label counts 0 → newAmt (VIP: newAmt × 1.5, truncated) over COUNT_SECONDS
//     1 s  newAmt coin particles burst from `_ps`
//     2 s  the wallet takes newAmt (and every CoinAmtSetter counts to it)
//
// The payment runs on the main-thread runner, so it is made even when the result screen goes
// away in between (without the burst, when the particle system is gone). Game time: the
// payment waits while the time scale is 0.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
class Text;
} // namespace engine

class CoinEarned : public engine::Component {
public:
    static constexpr float COUNT_SECONDS = 1.0f;
    static constexpr float VIP_FACTOR = 1.5f;

    engine::Ref<engine::ParticleSystem> _ps; // scene-set
    std::int32_t newAmt = 0;                 // this stage's reward, before the VIP factor
    bool isVip = false;                      // written at every stage set-up

    // Applies the VIP factor to newAmt in place, counts the label up and pays newAmt.
    void rollCoins();

protected:
    void awake() override;
    void onEnable() override;

private:
    static engine::Routine delayedCoin(engine::Ref<engine::ParticleSystem> ps, int amt);

    engine::Text* _label = nullptr;
};
