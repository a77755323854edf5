#pragma once
// SimulatedAdScreen — what the player sees of the simulated adverts: a full-screen advert with
// its countdown and close button over everything, and the banner strip at the bottom centre.
//
// A component on a persistent object (see `add`) with the topmost root canvas. It follows the
// process's SimulatedAdMediation each frame and builds its pieces the first time they are
// needed. The full-screen cover takes every touch, so nothing behind it can be played; its close
// button and the "Learn more" button act on the simulation (close, click), as a finger would.
#include "engine/core/Component.h"

namespace engine {

class Button;
class GameObject;
class Text;

class SimulatedAdScreen : public Component {
public:
    static constexpr const char* objectName = "[PERSISTENT]SimulatedAdScreen";
    static constexpr int sortingOrder = 30000; // above every game canvas

    // Makes the screen's object once (later calls find it).
    static SimulatedAdScreen& add();

    // The pieces, once built (tests, the bot): null before.
    Button* closeButton() const { return closeButton_; }
    GameObject* cover() const { return cover_; }
    GameObject* banner() const { return banner_; }

protected:
    void lateUpdate() override;

private:
    void buildCover();
    void buildBanner();

    GameObject* cover_ = nullptr;
    GameObject* banner_ = nullptr;
    Text* title_ = nullptr;
    Text* countdown_ = nullptr;
    Button* closeButton_ = nullptr;
};

} // namespace engine
