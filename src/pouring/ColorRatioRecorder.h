#pragma once
// ColorRatioRecorder — credits pouring time to the colour of the current turn on the pour-time
// bar, one frame at a time, until every turn is poured; after that stirring earns nothing.
//
// The scene calls subscribeTouchTimer once the stage's step counter is reset (before the first
// pour) and unsubscribeTouchTimer when the stage ends; the touch controller calls onTouchDown.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reactive/OwnedSubscription.h"

class ColorFillUIManager;

class ColorRatioRecorder : public engine::Component {
public:
    // Follows the colour turns; subscribing again replaces the earlier subscription.
    void subscribeTouchTimer();
    void unsubscribeTouchTimer();
    // One frame of pouring time to the current colour, while recording.
    void onTouchDown();

    // ---- editor data ----
    void setColorFillManager(ColorFillUIManager* manager) { _colorFillManager = manager; }

    // ---- inspection ----
    const engine::Color& currentColor() const { return _currentColor; }
    bool isRecordingTime() const { return _isRecordingTime; }

private:
    ColorFillUIManager* _colorFillManager = nullptr;
    engine::Color _currentColor = engine::Color::clear();
    bool _isRecordingTime = true;
    engine::OwnedSubscription _recorderDisposable;
};
