#pragma once
// PreviewObject — a copy of the stage's object shown while the order is taken, its painted parts
// pulsing between their colour and pink so the player sees what the dip will cover.
//
// It shows the very material assets the dipped object starts with (no copies), so the pulse
// shows on both until the dip gives the dipped object its own copies. `clearColored` puts the
// painted materials back to their recorded colour (bound in the scene when the pulse should end).
#include "core/MaterialColor.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class MeshFilter;
class MeshRenderer;
}
class PaintableObject;

class PreviewObject : public engine::Component {
public:
    static constexpr float PULSE_SPEED = 2.5f;   // ping-pong steps per second of game time
    static constexpr float PULSE_LENGTH = 1.5f;  // the triangle wave runs 0 → 1.5 → 0; above 1 it rests on pink
    static constexpr engine::Color PULSE_COLOR{0.8f, 0.4f, 0.6f, 1.0f};

    void setupPaintableObject(const PaintableObject& pData);
    // Forgets the recorded painted materials.
    void cleanupChildren();
    // Every recorded painted material back to its recorded colour.
    void clearColored();

    const std::vector<MaterialColor>& paintedMaterials() const { return _paintedMaterial; }

protected:
    void awake() override;
    void update() override;

private:
    std::vector<MaterialColor> _paintedMaterial; // painted material → its colour at set-up
    engine::MeshFilter* _mf = nullptr;
    engine::MeshRenderer* _mr = nullptr;
};
