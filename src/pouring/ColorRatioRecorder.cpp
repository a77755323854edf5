/*
 * Keeps the colour and the recording flag that the turn callbacks set; each touch call passes that
 * colour on to the fill manager only while the flag is up.
 */
#include "pouring/ColorRatioRecorder.h"

#include "core/ColorTurns.h"
#include "painting/ColorFillUIManager.h"

void ColorRatioRecorder::subscribeTouchTimer() {
    _recorderDisposable = followColorTurns(
        [this](const engine::Color& color) {
            _currentColor = color;
            _isRecordingTime = true;
        },
        [this] { _isRecordingTime = false; });
}

void ColorRatioRecorder::unsubscribeTouchTimer() {
    _recorderDisposable.reset();
}

void ColorRatioRecorder::onTouchDown() {
    if (_isRecordingTime && _colorFillManager) _colorFillManager->addTimeOnColor(_currentColor);
}
