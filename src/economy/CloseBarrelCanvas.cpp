/*
 * Starts each listed animation backwards and leaves the canvas on until the timer fires, so that
 * the reversed motion can still be seen.
 */
#include "economy/CloseBarrelCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/ui/Canvas.h"
#include "screens/TweenAnimation.h"

void CloseBarrelCanvas::closeAll() {
    for (TweenAnimation* anim : _anims)
        if (anim) anim->playBackwards();
    _closeDisposable = engine::timer(CLOSE_SECONDS).subscribe([this](long long) {
        if (!_canvas) return;
        _canvas->setEnabled(false);
        _canvas->gameObject().setActive(false);
    });
}
