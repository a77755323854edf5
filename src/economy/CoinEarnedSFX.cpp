/*
 * Hooks the particle system's trigger notification once and turns large enough groups of entering
 * particles into one sound.
 */
#include "economy/CoinEarnedSFX.h"

#include "engine/audio/SoundEventPlayer.h"

void CoinEarnedSFX::onEnable() {
    ps = getComponent<engine::ParticleSystem>();
    // Activating the component again with the same system stops here; a second listener would play
    // the sound twice.
    if (!ps || ps == _listeningTo) return;
    _listeningTo = ps;
    enter.reserve(static_cast<std::size_t>(ps->settings.maxParticles));
    engine::Ref<CoinEarnedSFX> self(this);
    ps->onParticleTrigger.addListener([self] {
        if (CoinEarnedSFX* sfx = self.get(); sfx && sfx->isActiveAndEnabled()) sfx->onParticleTrigger();
    });
}

void CoinEarnedSFX::onParticleTrigger() {
    if (!ps) return;
    if (ps->getTriggerParticles(enter) >= COINS_FOR_A_SOUND) engine::SoundEventPlayer::play("Coin");
}
