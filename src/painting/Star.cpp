/*
 * Runs one star's change from unlit to lit as two overlapping scale tweens and a sound, timed from
 * the same delay; disabling the object restores the unlit look.
 */
#include "painting/Star.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

void Star::awake() {
    _image = getComponent<engine::Image>();
    _audioSource = getComponent<engine::AudioSource>();
}

void Star::showStar(float delay) {
    if (engine::Image* lit = _onImage.get()) {
        lit->setEnabled(true);
        lit->transform().setLocalScale(glm::vec3(0.0f));
        engine::tweenScale(lit->transform(), 1.0f, POP_SECONDS).setEase(engine::Ease::OutBack).setDelay(delay);
    }
    // With a delay of 3, the unlit image shrinks from 2.5 to 3.25 s while the lit one grows from 3
    // to 3.75 s.
    if (engine::Image* unlit = _image.get())
        engine::tweenScale(unlit->transform(), 0.0f, POP_SECONDS)
            .setEase(engine::Ease::InBack)
            .setDelay(delay - UNLIT_LEAD_SECONDS);
    engine::MainThread::run(playSound(_audioSource, delay));
}

// Static and given its own Ref, so the waiting routine does not touch the Star, which may be gone
// by then; the Ref is resolved only after the wait.
engine::Routine Star::playSound(engine::Ref<engine::AudioSource> source, float delay) {
    co_await engine::waitSeconds(delay);
    // The sound switch silences the stars too, though they play from their own source.
    if (engine::AudioSource* s = source.get(); s && engine::SoundEventPlayer::enabled) s->play();
}

void Star::onDisable() {
    if (engine::Image* lit = _onImage.get()) lit->setEnabled(false);
    if (engine::Image* unlit = _image.get()) unlit->transform().setLocalScale(glm::vec3(1.0f));
}
