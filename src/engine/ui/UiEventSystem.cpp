/*
 * Feeds one shared pointer state from the finger down, update and up callbacks. Going down records
 * the pressed control and the scroll list around the hit, moving can hand the gesture from control
 * to list, and lifting ends whichever is left and frees the pointer.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {

struct PointerState {
    int finger = -1; // none
    Ref<Selectable> pressed;
    Ref<ScrollList> scroll;
    glm::vec2 downAt{0.0f};
    bool dragging = false;
};

PointerState& pointer() {
    static PointerState p;
    return p;
}

// The nearest component of type T at or above `t`.
template <typename T>
T* findUp(Transform* t) {
    for (; t; t = t->parent())
        if (T* found = t->gameObject().getComponent<T>(); found && found->isActiveAndEnabled()) return found;
    return nullptr;
}

void onDown(const Finger& f) {
    PointerState& p = pointer();
    if (p.finger >= 0) return;
    p = {};
    // Claimed before the hit test, so a finger that lands on empty space still holds the pointer
    // until it lifts.
    p.finger = f.index;
    p.downAt = f.screenPosition;
    Graphic* g = UiRaycaster::raycast(f.screenPosition);
    if (!g) return;
    Selectable* s = findUp<Selectable>(&g->transform());
    if (s && s->interactable()) {
        p.pressed = s;
        s->pointerDown();
    }
    p.scroll = findUp<ScrollList>(&g->transform());
}

void onUpdate(const Finger& f) {
    PointerState& p = pointer();
    if (f.index != p.finger) return;
    ScrollList* scroll = p.scroll.get();
    if (!scroll) return;
    // Pixels become reference units first: at scale factor 2, 30 pixels are 15 units and still a
    // press, 40 are 20 and start a drag.
    if (!p.dragging && glm::length(f.screenPosition - p.downAt) / Screen::scaleFactor() > UiEventSystem::DRAG_THRESHOLD) {
        p.dragging = true;
        if (Selectable* s = p.pressed.get()) s->cancelPress();
        // Forgetting the control keeps onUp() from sending it a release after the drag.
        p.pressed = {};
        scroll->beginDrag();
    }
    if (p.dragging) scroll->drag(f.scaledDelta().y);
}

void onUp(const Finger& f) {
    PointerState& p = pointer();
    if (f.index != p.finger) return;
    if (Selectable* s = p.pressed.get()) {
        // The top-most graphic at the lifting point decides, so a release over something covering
        // the control counts as outside.
        Graphic* g = UiRaycaster::raycast(f.screenPosition);
        s->pointerUp(g && g->transform().isChildOf(s->transform()));
    }
    if (ScrollList* scroll = p.scroll.get(); scroll && p.dragging) scroll->endDrag();
    p = {};
}

} // namespace

void UiEventSystem::install(Application&) {
    pointer() = {};
    Input::setGuiHitTest([](glm::vec2 point) { return UiRaycaster::raycast(point) != nullptr; });
    Input::onFingerDown(onDown);
    Input::onFingerUpdate(onUpdate);
    Input::onFingerUp(onUp);
}

} // namespace engine
