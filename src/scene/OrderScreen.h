#pragma once
// OrderScreen — the customer's order on the phone, as the scene holds it: the phone panel sliding
// in, its header with the portrait in its tinted frame, the name (with the crown for a VIP) and
// the order number, the chat (a greeting, a typing bubble, the order in words, the answer and its
// draft) run by the "anim/bubbles" controller, the send button and the first order's tutorial.
//
//   OrderScreen order = OrderScreen::build(canvas);
//   order.enter();                                    // on entering ORDER, after the stage set-up
//   order.bubbles->_onSendComplete.bind([&] { ...INGAME... });
//
// `build` wires what an editor would: the phone's arrival starts the bubbles; the chat's clip
// events play the message sound, show the answer's draft, pop the send button in and, once the
// answer is sent, call `onSendComplete`; `_onSendComplete` takes the phone away. The send tap
// also closes the tutorial once its destruction is enabled.
#include "engine/core/Object.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class CustomerNameSetter;
class CustomerPictureSetter;
class MessageBubbleAnimation;
class OrderNumberSetter;
class OrderTutorial;
class ShowPhoneFromSide;
class StageNumberSetter;

struct OrderScreen {
    engine::RectTransform* root = nullptr;
    ShowPhoneFromSide* phone = nullptr;
    CustomerNameSetter* name = nullptr;
    CustomerPictureSetter* picture = nullptr;
    OrderNumberSetter* orderNumber = nullptr;
    StageNumberSetter* stageNumber = nullptr;
    MessageBubbleAnimation* bubbles = nullptr;
    engine::Button* sendButton = nullptr;
    engine::Ref<OrderTutorial> tutorial; // null once it has removed itself (copies of the screen too)
    engine::Text* greeting = nullptr; // the bubbles' texts, from the stage record
    engine::Text* order = nullptr;
    engine::Text* answer = nullptr;
    engine::RectTransform* typing = nullptr;

    // Builds the screen under `canvas` (a full-screen root canvas), the phone off screen.
    static OrderScreen build(engine::Transform& canvas);
    // Fills it from the current stage record and brings the phone in.
    void enter() const;
};
