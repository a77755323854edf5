#pragma once
// Stirrer — the stirring stick: parked out of sight while colours are poured, it comes in when
// stirring begins, bobs, rides along the finger leaning with its movement, and settles back to
// its resting tilt. The equipped stick is one of a fixed list and is saved under "GNOMECORE".
//
// Lives on the stick's own object (with a MeshFilter and a MeshRenderer), which the scene builds
// active and parked; `init` brings it in, `hideStirrer` takes it away and deactivates it.
#include "engine/core/Component.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/StirrerData.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class Stirrer : public engine::Component {
public:
    static constexpr int NEW_PLAYER_STICK = 1; // the stick of a first run

    // The equipped stick's place in the list; saved by saveStick.
    int index = NEW_PLAYER_STICK;

    const StirrerData& currentStirrer() const;
    // Shows stick `index` (a value outside the list is ignored).
    void equipStirrer(int index);
    // The saved stick (default NEW_PLAYER_STICK; one outside the list falls back to it), equipped.
    void loadStick();
    void saveStick();
    // Equips a stick drawn uniformly from the whole list, the equipped one included; not saved.
    void unlockNew();

    // Brings the stick in from its parking place and starts the endless bob. Calling it again
    // restarts the entrance rather than stacking a second bob on the first.
    void init();
    // Places the stick at a touched point of the surface (world space) and leans it with the
    // finger's movement of this frame (scaled screen pixels).
    void stirTo(glm::vec3 newObjPos, glm::vec2 objVelocity);
    // Stops the entrance and the bob, moves the stick back out and deactivates it.
    void hideStirrer();

    // ---- editor data ----
    // The sticks in their fixed order (at least two); set before the object is first active.
    void setStirrers(std::vector<std::shared_ptr<StirrerData>> sticks) { _stirrers = std::move(sticks); }
    const std::vector<std::shared_ptr<StirrerData>>& stirrers() const { return _stirrers; }
    glm::vec3 parkedPosition{10.0f, 10.0f, 1.5f};  // out of the camera's sight
    glm::vec3 inPosition{0.0f, 2.25f, 1.5f};       // where the entrance ends, over the tank's far edge
    float surfaceDepth = 0.33f;                    // how far below the touched point the stick's foot is held

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void stopMoves();

    std::vector<std::shared_ptr<StirrerData>> _stirrers;
    engine::MeshFilter* _mf = nullptr;
    engine::MeshRenderer* _mr = nullptr;
};
