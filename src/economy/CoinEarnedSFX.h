#pragma once
// CoinEarnedSFX — the clink of coins landing in the counter: on the coin particle system's object,
// it plays "Coin" once for each step in which two or more coins entered a trigger volume (a lone
// coin passes silently, so the tail of a burst does not tick). Silent while deactivated.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"

#include <vector>

class CoinEarnedSFX : public engine::Component {
public:
    static constexpr int COINS_FOR_A_SOUND = 2;

    engine::ParticleSystem* ps = nullptr; // found each time the component is activated
    std::vector<engine::Particle> enter;  // the particles that entered, reused

    // The system's trigger notification.
    void onParticleTrigger();

protected:
    void onEnable() override;

private:
    engine::ParticleSystem* _listeningTo = nullptr;
};
