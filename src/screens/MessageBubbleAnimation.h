#pragma once
// MessageBubbleAnimation — the chat on the order phone: the bubbles' animator state ("BubbleState"
// 0 hidden, 1 the customer's message, 2 the answer, 3 the messages kept on screen), the message
// sound and the send button, which pops in through its ButtonShowAndHide.
//
// Whenever it is activated the bubbles are hidden and the send button is at scale 0 with no tween
// left on it. `onSendComplete` tells `_onSendComplete` and plays "Swoop" whether or not anything
// listens.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

namespace engine {
class Animator;
class AudioSource;
class RectTransform;
} // namespace engine

class MessageBubbleAnimation : public engine::Component {
public:
    explicit MessageBubbleAnimation(engine::RectTransform* sendButtonRt = nullptr);

    void forceHideMessage();  // BubbleState 0
    void showMessage();       // 1
    void showAnswer();        // 2
    void keepMessagesShown(); // 3
    void enableSendButton();
    void onSendComplete();
    void playMsgSound();

    const int BUBBLE_STATE_HASH;

    engine::RectTransform* _sendButtonRt = nullptr; // editor; carries a ButtonShowAndHide
    engine::EventHook<> _onSendComplete;            // bound in the scene

protected:
    void awake() override;
    void onEnable() override;

private:
    void setBubbleState(int state);

    engine::AudioSource* _audioSource = nullptr;
    engine::Animator* _animator = nullptr;
};
