#pragma once
// Selectable — the pressable part of a button or a toggle: the pressed look and the click.
//
// The UI event system presses the selectable under a finger that goes down (the nearest one at
// or above the top-most raycast target), and clicks it when the finger lifts still over it. A
// finger that starts dragging a scroll list cancels the press. Nothing is pressed while the
// selectable is not interactable, inactive or disabled.
#include "engine/core/Component.h"

namespace engine {

class Graphic;

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // The graphic that shows the pressed look: the one on the same object unless set.
    Graphic* targetGraphic() const { return target_; }
    void setTargetGraphic(Graphic* graphic) { target_ = graphic; }
    bool isPressed() const { return pressed_; }

    // ---- the event system's calls ----
    void pointerDown();
    // Ends a press; clicks when the finger lifted over the selectable.
    void pointerUp(bool over);
    void cancelPress();

protected:
    void awake() override;
    void onDisable() override { cancelPress(); }
    virtual void performClick() = 0;

private:
    void showPressed(bool pressed);

    Graphic* target_ = nullptr;
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
