#pragma once
// Toggle — an on/off switch: a click flips `isOn` and tells the value-changed listeners.
//
// The switch look: a track tinted with the on or off colour and a knob that slides to the right
// when on, both eased over a tenth of a second of real time (settings panels open while the game
// is paused). Without a look set the toggle is just the value and its listeners.
#include "engine/core/Color.h"
#include "engine/core/EventHook.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class RectTransform;

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    // Changes the value; listeners run only when it changes.
    void setIsOn(bool on);
    // Changes the value and its look without telling anyone (showing a stored choice).
    void setIsOnWithoutNotify(bool on);
    EventHook<bool>& onValueChanged() { return onValueChanged_; }

    // The switch look; `knobTravel` is the knob's anchored x when on (and minus it when off).
    void setSwitchLook(Image* track, RectTransform* knob, const Color& onColor, const Color& offColor, float knobTravel);

protected:
    void performClick() override { setIsOn(!isOn_); }
    void update() override;

private:
    void snapLook();

    bool isOn_ = true;
    EventHook<bool> onValueChanged_;
    Image* track_ = nullptr;
    RectTransform* knob_ = nullptr;
    Color onColor_, offColor_;
    float travel_ = 0.0f;
    float shown_ = 1.0f; // 0 off .. 1 on, as drawn
};

} // namespace engine
