/*
 * Builds the phone screen that shows a customer's order, and fills it for the current stage.
 * Building runs once, with the parts created empty or at provisional sizes and gathered in an
 * OrderScreen struct that the helper functions fill as they go; the tutorial helper needs the
 * button and bubbles that the chat helper stored there. Entering then writes the record's texts,
 * stacks the bubbles by their measured heights and starts the phone's slide. From there callbacks
 * carry the control: the phone's arrival starts the chat animation, its clip events drive the
 * bubbles and the send button, and the end of sending is wired to hide the phone.
 */
#include "scene/OrderScreen.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "scene/CustomerPortraits.h"
#include "scene/UiPalette.h"
#include "screens/ButtonShowAndHide.h"
#include "screens/CustomerNameSetter.h"
#include "screens/CustomerPictureSetter.h"
#include "screens/MessageBubbleAnimation.h"
#include "screens/OrderNumberSetter.h"
#include "screens/OrderTutorial.h"
#include "screens/ShowPhoneFromSide.h"
#include "screens/StageNumberSetter.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace palette;

namespace {

constexpr Color PHONE_BODY{0.15f, 0.16f, 0.22f, 1.0f};
constexpr Color SCREEN{0.95f, 0.96f, 0.99f, 1.0f};
constexpr Color THEIR_BUBBLE = Color::white();
constexpr Color OUR_BUBBLE{0.29f, 0.53f, 1.0f, 1.0f};
constexpr Color SHADOW{0.10f, 0.12f, 0.30f, 0.16f};

constexpr glm::vec2 PHONE_SIZE{900.0f, 1440.0f};
// Leaves an even rim of 32 units around the screen: (900 - 836) / 2 across and (1440 - 1376) / 2
// down.
constexpr glm::vec2 SCREEN_SIZE{836.0f, 1376.0f};
// Both places that use it subtract 80, so the phone's centre rests at y = -20.
constexpr float SHOWN_Y = 60.0f;
// The widest a line of chat gets before it wraps; with the padding on both sides the widest bubble
// is 520 + 68 = 588 units.
constexpr float BUBBLE_TEXT_WIDTH = 520.0f;
constexpr float MIN_BUBBLE_TEXT_WIDTH = 200.0f; // room for the "Delivered" line
constexpr float BUBBLE_PADDING = 34.0f;
constexpr float CHAT_TEXT = 44.0f;
// Used for both the answer bubble and the draft in the reply field, so what is typed and what is
// sent read the same.
constexpr const char* ANSWER = "On it! Your order is in good hands.";

// SEND_CENTRE follows from this size and keeps 32 units to the screen's right edge and 40 below:
// here it comes to (-114, 100).
constexpr glm::vec2 SEND_SIZE{164.0f, 120.0f};
// The send button's centre from the screen's bottom-right corner: it pops in about its centre,
// and the tutorial's pointer sits on it.
constexpr glm::vec2 SEND_CENTRE{-32.0f - SEND_SIZE.x * 0.5f, 40.0f + SEND_SIZE.y * 0.5f};
constexpr glm::vec2 CENTRE{0.5f, 0.5f};

// Puts the point `pivot` of the rectangle at `at` from `anchor`; a bubble's pivot on its top
// corner makes it pop in out of that corner, as chat bubbles do.
RectTransform& place(RectTransform& rt, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at) {
    // Both anchors go to the same point, so the rectangle does not stretch with its parent and its
    // size delta is its actual size. fit() counts on that when it reads a bubble's height back.
    rt.setAnchors(anchor, anchor);
    rt.setPivot(pivot);
    rt.setAnchoredPosition(at);
    return rt;
}

// A chat bubble with its text; anchored at its top, on the left (theirs) or the right (ours).
Text& bubble(Transform& chat, const char* name, bool ours, float top, const Color& color, const Color& ink) {
    // This size is provisional: fit() replaces it once the text is known.
    Image& body = UiKit::panel(chat, name, {BUBBLE_TEXT_WIDTH + 2 * BUBBLE_PADDING, 120.0f}, color, 44);
    body.addUnderlay({nullptr, SHADOW, {0.0f, -6.0f}, 2.0f});
    body.setRaycastTarget(false);
    // Anchor and pivot are the same top corner, 40 units in from the side the bubble belongs to.
    // `top` is a y coordinate here and so negative below the chat's top, while fit() takes a
    // positive distance and negates it; the two must not be mixed up.
    place(body.rectTransform(), {ours ? 1.0f : 0.0f, 1.0f}, {ours ? 1.0f : 0.0f, 1.0f}, {ours ? -40.0f : 40.0f, top});
    body.transform().setLocalScale(glm::vec3(0.0f)); // the clips pop it in
    Text& text = UiKit::label(body.transform(), "", CHAT_TEXT, ink, {BUBBLE_TEXT_WIDTH, 100.0f}, false, TextAnchor::MiddleLeft);
    text.setWrap(true);
    text.setRaycastTarget(false);
    return text;
}

// Sizes a bubble around its wrapped text, its top `top` units below the chat's top; returns
// where the next one goes.
float fit(Text& text, float top) {
    // The text has to be a direct child of its bubble, as bubble() makes it; the cast holds only
    // for such a parent.
    auto& body = static_cast<RectTransform&>(*text.transform().parent());
    // The side is not stored anywhere, so it is read back from the anchor bubble() set: x is 0 for
    // theirs and 1 for ours.
    const bool ours = body.anchorMin().x > 0.5f;
    // A short line gets a bubble its own width; a long one wraps at the widest a bubble goes.
    const float width = std::min(std::ceil(text.preferredWidth()) + 4.0f, BUBBLE_TEXT_WIDTH);
    // The width has to be in place before the height is measured, since it decides where the text
    // wraps. The height of 100 is only a filler until the measured one is set below.
    text.rectTransform().setSizeDelta({width, 100.0f});
    // Keeps at least one line's height, 44 * 1.2 = 52.8, so an empty text still gets a proper
    // bubble.
    const float height = std::max(text.preferredHeight(), CHAT_TEXT * 1.2f);
    body.setSizeDelta({std::max(width, MIN_BUBBLE_TEXT_WIDTH) + 2 * BUBBLE_PADDING, height + 2 * BUBBLE_PADDING - 8.0f});
    text.rectTransform().setSizeDelta({width, height});
    place(body, {ours ? 1.0f : 0.0f, 1.0f}, {ours ? 1.0f : 0.0f, 1.0f}, {ours ? -40.0f : 40.0f, -top});
    // Leaves a gap of 28 between bubbles: one placed at 40 and 112.8 high puts the next at 180.8.
    return top + body.sizeDelta().y + 28.0f;
}

void header(RectTransform& screen, OrderScreen& out) {
    Image& bar = UiKit::panel(screen, "Header", {SCREEN_SIZE.x, 250.0f}, Color::white(), 56);
    bar.setRaycastTarget(false);
    place(bar.rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f});

    // A corner radius of half the side makes a circle. The well inside is a circle too, 20 units
    // smaller, so a ring 10 wide stays visible around it; the picture setter receives this frame
    // along with the portrait.
    Image& frame = UiKit::panel(bar.transform(), "PictureFrame", {176.0f, 176.0f}, Color::white(), 88);
    frame.setRaycastTarget(false);
    place(frame.rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {36.0f, -6.0f});
    Image& well = UiKit::panel(frame.transform(), "PictureWell", {156.0f, 156.0f}, Color(0.99f, 0.97f, 0.93f, 1.0f), 78);
    well.setRaycastTarget(false);
    auto& pictureRt = RectTransform::create("Picture", &well.transform());
    // The factor is 0.8125, which brings a picture 192 units wide down to the well's 156.
    pictureRt.setLocalScale(glm::vec3(156.0f / 192.0f));
    auto& portrait = pictureRt.gameObject().addComponent<Image>();
    portrait.setRaycastTarget(false);
    out.picture = &pictureRt.gameObject().addComponent<CustomerPictureSetter>(&frame);

    // Left blank here, like the order number below; enter() has their setters fill them.
    Text& name = UiKit::label(bar.transform(), "", 62.0f, INK, {480.0f, 80.0f}, true, TextAnchor::MiddleLeft);
    place(name.rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {240.0f, 26.0f});
    // Its pivot on its left edge: the name setter puts that edge the offset after the last letter.
    auto& crownRt = RectTransform::create("Crown", &name.transform());
    crownRt.setSizeDelta({72.0f, 72.0f});
    crownRt.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    crownRt.setPivot({0.0f, 0.5f});
    crownRt.setAnchoredPosition({0.0f, 6.0f});
    auto& crown = crownRt.gameObject().addComponent<Image>();
    crown.setSprite(Sprite::fromTexture(CustomerPortraits::crown(), "crown"));
    crown.setRaycastTarget(false);
    out.name = &name.gameObject().addComponent<CustomerNameSetter>(&crownRt);

    Text& number = UiKit::label(bar.transform(), "", 40.0f, SOFT_INK, {480.0f, 56.0f}, false, TextAnchor::MiddleLeft);
    place(number.rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {240.0f, -44.0f});
    out.orderNumber = &number.gameObject().addComponent<OrderNumberSetter>();
}

// The chat's animator sits on the phone's screen: its clips key the bubbles under "Chat" and the
// draft in the reply field.
void chat(RectTransform& screen, OrderScreen& out) {
    auto& chatRt = RectTransform::create("Chat", &screen);
    chatRt.stretchToParent();
    // On a stretched rectangle the size delta is added to the parent's size, so the chat is 1376 -
    // 300 = 1076 high. With a centred pivot and the shift of -130, its top lies 150 + 130 = 280
    // below the screen's top, 30 clear of the header.
    chatRt.setSizeDelta({0.0f, -300.0f});
    chatRt.setAnchoredPosition({0.0f, -130.0f});
    // The clips address these objects by name, so renaming one means changing the clips as well.
    // The tops given here are provisional, because enter() stacks the bubbles by their real
    // heights.
    out.greeting = &bubble(chatRt, "Greeting", false, -40.0f, THEIR_BUBBLE, INK);
    out.order = &bubble(chatRt, "Order", false, -200.0f, THEIR_BUBBLE, INK);
    out.answer = &bubble(chatRt, "Answer", true, -600.0f, OUR_BUBBLE, Color::white());
    // This text is the same for every order, so enter() only has to fit its bubble, not write it.
    out.answer->setText(ANSWER);
    // Hangs from the answer's bubble, not its text, so it pops in with the bubble and stays in its
    // bottom right corner when fit() resizes it. Its colour starts fully transparent.
    Text& status = UiKit::label(*out.answer->transform().parent(), "Delivered", 30.0f,
                                Color(1.0f, 1.0f, 1.0f, 0.0f), {BUBBLE_TEXT_WIDTH, 40.0f}, false, TextAnchor::LowerRight);
    status.gameObject().setName("Status");
    place(status.rectTransform(), {1.0f, 0.0f}, {1.0f, 0.0f}, {-BUBBLE_PADDING, 10.0f});
    status.setRaycastTarget(false);

    // "…" while the customer types.
    Image& typing = UiKit::panel(chatRt, "Typing", {170.0f, 96.0f}, THEIR_BUBBLE, 48);
    typing.setRaycastTarget(false);
    // Only a starting place: enter() moves it to the spot the order bubble will take.
    place(typing.rectTransform(), {0.0f, 1.0f}, {0.0f, 1.0f}, {40.0f, -200.0f});
    out.typing = &typing.rectTransform();
    typing.transform().setLocalScale(glm::vec3(0.0f));
    Text& dots = UiKit::label(typing.transform(), "• • •", 44.0f, SOFT_INK, {150.0f, 80.0f}, true);
    dots.gameObject().setName("Dots");
    dots.setRaycastTarget(false);

    // The reply field with the answer's draft, and the send button.
    Image& field = UiKit::panel(screen, "ReplyField", {620.0f, 120.0f}, Color::white(), 60);
    field.addUnderlay({nullptr, SHADOW, {0.0f, -4.0f}, 2.0f});
    field.setRaycastTarget(false);
    place(field.rectTransform(), {0.0f, 0.0f}, {0.0f, 0.0f}, {32.0f, 40.0f});
    Text& placeholder = UiKit::label(field.transform(), "Message", 36.0f, Color(0.62f, 0.63f, 0.70f, 1.0f), {560.0f, 100.0f},
                                     false, TextAnchor::MiddleLeft);
    placeholder.gameObject().setName("Placeholder");
    placeholder.setRaycastTarget(false);
    place(placeholder.rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f});
    Text& draft = UiKit::label(field.transform(), ANSWER, 36.0f, INK, {560.0f, 100.0f},
                               false, TextAnchor::MiddleLeft);
    draft.gameObject().setName("Draft");
    place(draft.rectTransform(), {0.0f, 0.5f}, {0.0f, 0.5f}, {34.0f, 0.0f});
    // The draft lies exactly over the placeholder, so it starts invisible and leaves "Message"
    // readable.
    draft.setAlpha(0.0f);
    draft.setRaycastTarget(false);

    Button& send = UiKit::button(screen, "Send", "SEND", SEND_SIZE, GREEN);
    place(static_cast<RectTransform&>(send.transform()), {1.0f, 0.0f}, CENTRE, SEND_CENTRE);
    send.gameObject().addComponent<ButtonShowAndHide>();
    // With the caption out of the way, a tap on the word lands on the button's own image.
    if (auto* caption = send.gameObject().getComponentInChildren<Text>()) caption->setRaycastTarget(false);
    out.sendButton = &send;

    auto controller = Resources::load<AnimatorController>("anim/bubbles");
    // A failed load is only logged, and the rest of the screen is still built and wired.
    if (!controller) Log::error("The order's chat has no animation (anim/bubbles is not loaded)");
    auto& animator = screen.gameObject().addComponent<Animator>(controller);
    auto& sound = screen.gameObject().addComponent<AudioSource>();
    sound.setClip(SoundBank::clip("Pop"));
    // Sits on the same object as the animator; orderTutorial() finds the animator through it.
    out.bubbles = &screen.gameObject().addComponent<MessageBubbleAnimation>(&static_cast<RectTransform&>(send.transform()));
    MessageBubbleAnimation* bubbles = out.bubbles;
    // The event names must match those in the clips letter for letter.
    animator.setEventReceiver("playMsgSound", [bubbles] { bubbles->playMsgSound(); });
    animator.setEventReceiver("showAnswer", [bubbles] { bubbles->showAnswer(); });
    // "enableSendButton" is received in orderTutorial(): it also cues the tutorial's pointer.
    animator.setEventReceiver("onSendComplete", [bubbles] { bubbles->onSendComplete(); });
    ButtonShowAndHide* sendPop = send.gameObject().getComponent<ButtonShowAndHide>();
    send.onClick().addListener([bubbles, sendPop] {
        sendPop->hideButton(); // one answer per order
        bubbles->keepMessagesShown();
    });
}

// Call it after chat(), as it needs the send button and the bubbles from there. The whole pointer
// shares the button's centre and size, so it stays over the button.
void orderTutorial(RectTransform& screen, OrderScreen& out) {
    auto& rt = RectTransform::create("OrderTutorial", &screen);
    place(rt, {1.0f, 0.0f}, CENTRE, SEND_CENTRE);
    rt.setSizeDelta(SEND_SIZE);
    Image& ring = UiKit::panel(rt, "Ring", {180.0f, 180.0f}, Color(1.0f, 1.0f, 1.0f, 0.9f), 90);
    ring.setRaycastTarget(false);
    // The pointing clip bobs the hand's centre; the tip and the arrow hang from its top.
    auto& handRt = RectTransform::create("Hand", &rt);
    Image& tip = UiKit::panel(handRt, "Tip", {190.0f, 70.0f}, Color(1.0f, 0.45f, 0.38f, 1.0f), 35, true);
    tip.setRaycastTarget(false);
    place(tip.rectTransform(), {0.5f, 1.0f}, {0.5f, 0.0f}, {-60.0f, 110.0f});
    UiKit::label(tip.transform(), "Tap!", 40.0f, Color::white(), {180.0f, 60.0f}, true).setRaycastTarget(false);
    Image& arrow = UiKit::panel(handRt, "Arrow", {30.0f, 30.0f}, Color(1.0f, 0.45f, 0.38f, 1.0f), 4);
    arrow.setRaycastTarget(false);
    place(arrow.rectTransform(), {0.5f, 1.0f}, CENTRE, {-30.0f, 106.0f});
    // Turned by 45 degrees, the 30 unit square becomes a diamond about 42 across. Its centre is 4
    // below the tip's lower edge and it has the tip's colour, so the lower corner shows as the
    // point of a speech bubble.
    arrow.transform().setLocalEulerAngles({0.0f, 0.0f, 45.0f});
    auto* tutorial = &rt.gameObject().addComponent<OrderTutorial>(out.sendButton);
    auto& animator = rt.gameObject().addComponent<Animator>(Resources::load<AnimatorController>("anim/order-tutorial"));
    // The tutorial can remove itself, so the event goes through a Ref that then yields null
    // instead of a dangling pointer.
    Ref<OrderTutorial> handle(tutorial);
    animator.setEventReceiver("destrySelf", [handle] {
        if (OrderTutorial* t = handle.get()) t->destrySelf();
    });
    out.tutorial = tutorial;
    // It points at the send button once that has popped in.
    Ref<Animator> pointer(animator);
    MessageBubbleAnimation* bubbles = out.bubbles;
    // Enabling the button comes first and does not depend on the tutorial: on later orders the
    // pointer's animator may be gone, and the button must still work.
    bubbles->gameObject().getComponent<Animator>()->setEventReceiver("enableSendButton", [bubbles, pointer] {
        bubbles->enableSendButton();
        if (Animator* a = pointer.get()) a->setBool(Animator::stringToHash("Ready"), true);
    });
}

} // namespace

OrderScreen OrderScreen::build(Transform& canvas) {
    OrderScreen out;
    auto& root = RectTransform::create("OrderScreen", &canvas);
    root.stretchToParent();
    out.root = &root;

    Text& stage = UiKit::label(root, "", 56.0f, Color::white(), {600.0f, 80.0f}, true);
    stage.setShadow(Color(0.1f, 0.1f, 0.3f, 0.35f), {0.0f, -4.0f});
    place(stage.rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -40.0f});
    out.stageNumber = &stage.gameObject().addComponent<StageNumberSetter>();

    Image& body = UiKit::panel(root, "Phone", PHONE_SIZE, PHONE_BODY, 96, true);
    body.setRaycastTarget(false);
    place(body.rectTransform(), CENTRE, CENTRE, {ShowPhoneFromSide::HIDDEN_X, SHOWN_Y - 80.0f});
    Image& screen = UiKit::panel(body.transform(), "Screen", SCREEN_SIZE, SCREEN, 64);
    screen.setRaycastTarget(false);
    Image& notch = UiKit::panel(body.transform(), "Notch", {220.0f, 22.0f}, Color(0.28f, 0.29f, 0.36f, 1.0f), 11);
    place(notch.rectTransform(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -14.0f});

    // Keep this order: orderTutorial() reads what chat() puts into `out`.
    header(screen.rectTransform(), out);
    chat(screen.rectTransform(), out);
    orderTutorial(screen.rectTransform(), out);

    out.phone = &body.gameObject().addComponent<ShowPhoneFromSide>(glm::vec3(1400.0f, SHOWN_Y - 80.0f, 0.0f));
    // The callbacks capture these pointers rather than `out`, a local that is gone once the
    // function returns. The components belong to the scene's objects, and the struct merely points
    // at them.
    MessageBubbleAnimation* bubbles = out.bubbles;
    ShowPhoneFromSide* phone = out.phone;
    phone->_onComplete.bind([bubbles] { bubbles->showMessage(); });
    bubbles->_onSendComplete.bind([phone] { phone->hidePhone(); });
    return out;
}

void OrderScreen::enter() const {
    const PaintableObject& record = GameManager::Instance().currentPaintableObject();
    greeting->setText(record.customerGreeting);
    order->setText(record.customerOrder);
    // The texts have to be set before this, because fit() measures them. The first bubble starts
    // 40 units below the chat's top.
    const float belowGreeting = fit(*greeting, 40.0f);
    // The distance is negated because y grows upwards. The typing bubble thus stands where the
    // order will appear.
    typing->setAnchoredPosition({typing->anchoredPosition().x, -belowGreeting});
    // The inner call runs first, placing the order and returning where the answer goes. With
    // bubbles 112.8 high the tops are 40, 180.8 and 321.6. The last returned position is not
    // needed.
    fit(*answer, fit(*order, belowGreeting));
    name->setName();
    picture->setPicture();
    orderNumber->setStageNumber();
    stageNumber->setStageNumber();
    // Null once the tutorial has removed itself, so later orders skip this.
    if (OrderTutorial* first = tutorial.get()) first->enableDestruction();
    // Comes last, so the phone slides in already filled and its arrival cannot start the bubbles
    // before they are laid out.
    phone->showPhone();
}
