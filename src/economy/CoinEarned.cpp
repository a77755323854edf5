/*
 * Settles the reward once in rollCoins(), then hands the same amount to a label count and to a
 * separate routine that emits the particles and pays.
 */
#include "economy/CoinEarned.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "economy/CoinText.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

void CoinEarned::awake() { _label = getComponent<engine::Text>(); }

void CoinEarned::onEnable() {
    if (_label) _label->setText("0");
}

// The VIP cast truncates: 27 becomes 40, 34 becomes 51 and 41 becomes 61.
void CoinEarned::rollCoins() {
    // In place: the star row writes a fresh newAmt at every evaluation, just before the roll.
    if (isVip) newAmt = static_cast<std::int32_t>(static_cast<float>(newAmt) * VIP_FACTOR);
    if (engine::Text* label = _label) {
        engine::tweenValue(*label, 0, static_cast<int>(newAmt), COUNT_SECONDS,
                           [label](int n) { label->setText(CoinText::format(n)); })
            .setEase(engine::Ease::OutSine);
    }
    // The routine is static and gets its own copy of the amount, so it needs nothing from this
    // component later.
    engine::MainThread::run(delayedCoin(_ps, newAmt));
}

engine::Routine CoinEarned::delayedCoin(engine::Ref<engine::ParticleSystem> ps, int amt) {
    co_await engine::waitSeconds(1.0);
    if (engine::ParticleSystem* system = ps.get()) system->emit(amt);
    co_await engine::waitSeconds(1.0);
    GameManager::Instance().coinManager->addCoin(amt);
}
