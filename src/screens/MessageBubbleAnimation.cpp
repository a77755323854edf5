/*
 * Turns named calls into values of one animator integer, so showing one bubble state replaces the
 * last. Sound and send button are separate calls that leave that integer alone. A missing
 * animator, audio source or button makes the matching call do nothing.
 */
#include "screens/MessageBubbleAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/ButtonShowAndHide.h"

// The hash is a const member, so it is computed here once and is ready before any state is set.
MessageBubbleAnimation::MessageBubbleAnimation(engine::RectTransform* sendButtonRt)
    : BUBBLE_STATE_HASH(engine::Animator::stringToHash("BubbleState")), _sendButtonRt(sendButtonRt) {}

void MessageBubbleAnimation::awake() {
    _animator = getComponent<engine::Animator>();
    _audioSource = gameObject().getComponentInChildren<engine::AudioSource>(true);
}

void MessageBubbleAnimation::onEnable() {
    setBubbleState(0);
    if (!_sendButtonRt) return;
    _sendButtonRt->setLocalScale(glm::vec3(0.0f));
    // A pop-in cut short by deactivation would otherwise go on growing the button from the 0 just
    // set.
    engine::Tween::killAll(*_sendButtonRt);
}

void MessageBubbleAnimation::setBubbleState(int state) {
    if (_animator) _animator->setInteger(BUBBLE_STATE_HASH, state);
}

void MessageBubbleAnimation::forceHideMessage() { setBubbleState(0); }
void MessageBubbleAnimation::showMessage() { setBubbleState(1); }
void MessageBubbleAnimation::showAnswer() { setBubbleState(2); }
void MessageBubbleAnimation::keepMessagesShown() { setBubbleState(3); }

void MessageBubbleAnimation::playMsgSound() {
    if (_audioSource) _audioSource->play();
}

void MessageBubbleAnimation::enableSendButton() {
    if (!_sendButtonRt) return;
    // showButton also governs taps: the button's image accepts them only after the 0.2 s pop-in
    // has ended.
    if (auto* button = _sendButtonRt->gameObject().getComponent<ButtonShowAndHide>()) button->showButton();
}

void MessageBubbleAnimation::onSendComplete() {
    // Listeners run before the sound is started.
    _onSendComplete.invoke();
    engine::SoundEventPlayer::play("Swoop");
}
