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
    if (_onImage) {
        _onImage->setEnabled(true);
        _onImage->transform().setLocalScale(glm::vec3(0.0f));
        engine::tweenScale(_onImage->transform(), 1.0f, POP_SECONDS).setEase(engine::Ease::OutBack).setDelay(delay);
    }
    if (_image)
        engine::tweenScale(_image->transform(), 0.0f, POP_SECONDS)
            .setEase(engine::Ease::InBack)
            .setDelay(delay - UNLIT_LEAD_SECONDS);
    engine::MainThread::run(playSound(_audioSource, delay));
}

engine::Routine Star::playSound(engine::Ref<engine::AudioSource> source, float delay) {
    co_await engine::waitSeconds(delay);
    // The sound switch silences the stars too, though they play from their own source.
    if (engine::AudioSource* s = source.get(); s && engine::SoundEventPlayer::enabled) s->play();
}

void Star::onDisable() {
    if (_onImage) _onImage->setEnabled(false);
    if (_image) _image->transform().setLocalScale(glm::vec3(1.0f));
}
