/*
 * Turns finger events into pouring. A finger down whose ray hits a FluidSplatter sets
 * `_hasStarted`; the held handler splats, credits time and stirs only while that flag is set, and
 * the up handler clears it and advances the game step. While the flag is set, a further finger
 * down is ignored.
 */
#include "pouring/DrawController.h"

#include "core/GameManager.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/Input.h"
#include "fluid/FluidSplatter.h"

#include <glm/geometric.hpp>

namespace {

FluidSplatter* splatterOf(const engine::RaycastHit& hit) {
    engine::GameObject* object = hit.gameObject();
    return object ? object->getComponent<FluidSplatter>() : nullptr;
}

} // namespace

void DrawController::awake() {
    _screenRaycaster = getComponent<RaycastFromCamera>();
    _colorRatioRecorder = getComponent<ColorRatioRecorder>();
}

void DrawController::enableTouch() {
    if (_downDisposable.active()) return;
    _downDisposable = engine::Input::onFingerDown([this](const engine::Finger& f) { setHydroPosition(f); });
    _updateDisposable = engine::Input::onFingerUpdate([this](const engine::Finger& f) { paintHydro(f); });
    _upDisposable = engine::Input::onFingerUp([this](const engine::Finger& f) { proceedToNextStep(f); });
}

void DrawController::disableTouch() {
    _downDisposable.reset();
    _updateDisposable.reset();
    _upDisposable.reset();
    // Without this reset, a later enableTouch would find the flag still set and ignore the next
    // finger down.
    _hasStarted = false;
}

void DrawController::setHydroPosition(const engine::Finger& finger) {
    if (finger.isOverGui || finger.startedOverGui || _hasStarted || !_screenRaycaster || !_screenRaycaster->targetCamera)
        return;
    _screenRaycaster->raycastFromCamera(finger.getRay(*_screenRaycaster->targetCamera), [this](const engine::RaycastHit& hit) {
        FluidSplatter* splatter = splatterOf(hit);
        if (!splatter) return;
        splatter->startPos(hit.textureCoord);
        _hasStarted = true;
        if (_colorRatioRecorder) _colorRatioRecorder->onTouchDown();
        engine::Haptics::lightImpact();
        engine::SoundEventPlayer::play("Splash");
    });
}

void DrawController::paintHydro(const engine::Finger& finger) {
    if (finger.startedOverGui || !_hasStarted) return;
    // The raycaster and its camera are not tested here because `_hasStarted` is set only after the
    // down handler found both; the camera has to stay set for the whole pour.
    _screenRaycaster->raycastFromCamera(finger.getRay(*_screenRaycaster->targetCamera),
                                        [this, &finger](const engine::RaycastHit& hit) {
        FluidSplatter* splatter = splatterOf(hit);
        if (!splatter) return;
        splatter->splat(hit.textureCoord);
        // The test below compares the squared length: a move of (1, 0) gives 1 and counts as
        // still, while (1, 1) gives 2 and counts as movement.
        const glm::vec2 moved = finger.scaledDelta();
        // A finger held still pours on but earns no more time than its first frame.
        if (glm::dot(moved, moved) <= 1.0f) return;
        if (_colorRatioRecorder) _colorRatioRecorder->onTouchDown();
        // The area spans 0.1 to 0.9 on both axes, so a hit at u = 0.95 still pours and earns time
        // but leaves the stick where it is.
        if (_stirrer && _bb.contains(hit.textureCoord)) _stirrer->stirTo(hit.point, moved);
    });
}

void DrawController::proceedToNextStep(const engine::Finger& finger) {
    if (finger.startedOverGui || !_hasStarted) return;
    // Cleared before the step advances, so code run by that step already sees the pour as ended.
    _hasStarted = false;
    GameManager::Instance().proceedStep();
}
