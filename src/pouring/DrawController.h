#pragma once
// DrawController — pouring with one finger. A finger put down on the tank begins a pour; each frame
// it is held the splatter splats toward it (and, once stirring, the stick follows it inside the
// tank's inner area); lifting it ends the pour and advances the stage's step counter.
//
// The finger is found on the tank by the camera ray of the RaycastFromCamera beside this component;
// every object on its layers must carry a FluidSplatter. A finger that went down on the UI, or off
// the tank, never pours and never advances the step, wherever it slides afterwards: the input
// layer's "began over UI" and the pour begun at the finger's down decide, not where it is now.
//
// The scene calls enableTouch while the fluid runs (splats are ignored before) and disableTouch
// when pouring ends; disabling during a pour drops it without advancing the step.
#include "engine/core/Component.h"
#include "engine/input/Finger.h"
#include "engine/reactive/OwnedSubscription.h"
#include "fluid/Stirrer.h"
#include "pouring/ColorRatioRecorder.h"
#include "pouring/RaycastFromCamera.h"


class DrawController : public engine::Component {
public:
    struct Rect {
        float x, y, width, height;
        // Left and bottom edges inside, right and top edges outside.
        bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    };

    // Registers the finger down, held and up handlers; enabling again does not register twice.
    void enableTouch();
    void disableTouch();

    // ---- editor data ----
    void setStirrer(Stirrer* stirrer) { _stirrer = stirrer; }

    // ---- inspection ----
    bool hasStarted() const { return _hasStarted; }

protected:
    void awake() override;

private:
    void setHydroPosition(const engine::Finger& finger);
    void paintHydro(const engine::Finger& finger);
    void proceedToNextStep(const engine::Finger& finger);

    Stirrer* _stirrer = nullptr;
    RaycastFromCamera* _screenRaycaster = nullptr;
    ColorRatioRecorder* _colorRatioRecorder = nullptr;
    bool _hasStarted = false;
    // Fluid space where the stick follows the finger: it stays clear of the tank's walls.
    const Rect _bb{0.1f, 0.1f, 0.8f, 0.8f};
    engine::OwnedSubscription _downDisposable, _updateDisposable, _upDisposable;
};
