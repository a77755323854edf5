/*
 * Plays two clips in turn through one audio source; a volume tween drives both the swell and the
 * switch, so killing the source's tweens also cancels the second clip.
 */
#include "economy/LootboxSFX.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

void LootboxSFX::awake() { _audioSource = getComponent<engine::AudioSource>(); }

void LootboxSFX::start() {
    _fingerDownDisposable = engine::Input::onFingerDown([this](const engine::Finger& f) { lowerVolume(f); });
}

void LootboxSFX::playSound() {
    engine::AudioSource* source = _audioSource;
    if (!source) return;
    // A tween left from an earlier call would keep moving the volume and could still run its
    // switch to _open over the new build-up.
    engine::Tween::killAll(*source);
    source->setVolume(0.0f);
    source->setClip(_buildup);
    source->play();
    engine::tweenVolume(*source, PLAY_VOLUME, BUILDUP_SECONDS).setEase(engine::Ease::OutSine).onComplete([this, source] {
        source->stop();
        source->setClip(_open);
        source->play();
    });
}

void LootboxSFX::lowerVolume(const engine::Finger&) {
    if (!gameObject().activeInHierarchy() || !_audioSource || !_audioSource->isPlaying()) return;
    engine::Tween::killAll(*_audioSource); // a pending switch to the opening goes with it
    engine::tweenVolume(*_audioSource, 0.0f, FADE_SECONDS);
}

void LootboxSFX::onDisable() {
    if (!_audioSource) return;
    engine::Tween::killAll(*_audioSource);
    _audioSource->stop();
}
