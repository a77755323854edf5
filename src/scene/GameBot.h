#pragma once
// GameBot — plays the game scene by itself, through Input::handlePointerEvent only, as a finger
// on a phone would: taps the tank on the title, the send button on the phone, OK, the ending and
// the lootbox's claim (or its way on), and an advert's Close once it shows; pours each colour
// turn for a time matched to the ordered shares, in short back-and-forth strokes over the film
// the object takes, then stirs.
//
// `skill` (0..1, the "bot.skill" setting) spoils the play on purpose: below 1 each colour's pour
// time is off its share by up to (1 − skill) × 160 %, the pour covers less of the tank, off its
// centre, so less of the object takes dye, and a new stick from the lootbox is declined.
//
// The bot reads the screens only to know where and when to tap; everything it does goes through
// the same input path as the mouse.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class Button;
class Camera;
class Image;
class RectTransform;
class Text;
} // namespace engine

struct GameBotTargets {
    engine::Camera* camera = nullptr;      // looks at the tank, centred at the world's origin
    engine::Button* sendButton = nullptr;  // the phone's
    engine::Button* okButton = nullptr;
    engine::RectTransform* lootboxScreen = nullptr;
    engine::Text* lootboxWayOn = nullptr;  // "Tap to continue" / "No thanks."
    engine::Button* lootboxNoThanks = nullptr;
    engine::Button* lootboxClaim = nullptr; // the new stick's, through a rewarded advert
};

class GameBot : public engine::Component {
public:
    GameBot(GameBotTargets targets, float skill) : targets_(targets), skill_(skill) {}

protected:
    void start() override;
    void update() override;

private:
    engine::Routine play();
    engine::Routine title();
    engine::Routine order();
    engine::Routine pour();
    engine::Routine results();
    engine::Routine lootbox();

    // Where the finger goes over the tank, in fluid space: a polyline walked at an even speed
    // as the progress goes 0 → 1.
    class PourPath {
    public:
        // The disc of `radius` in `lanes` side by side, each a zigzag of strokes across the lane
        // that creeps `creep` along it per stroke; the lanes run up and down in turn.
        static PourPath zigzag(glm::vec2 centre, float radius, int lanes, float creep);
        static PourPath circle(glm::vec2 centre, float radius);

        glm::vec2 at(float progress) const;
        float length() const { return distances_.empty() ? 0.0f : distances_.back(); }

    private:
        void add(glm::vec2 point);
        std::vector<glm::vec2> points_;
        std::vector<float> distances_; // along the path, to each point
    };

    engine::Routine tapAt(glm::vec2 point);
    engine::Routine stroke(float seconds, const PourPath& path, float from, float to);
    glm::vec2 onTank(glm::vec2 fluidPoint) const;
    static glm::vec2 centreOf(const engine::Button& button);
    static bool takesTaps(const engine::Button& button);
    static bool watchingForAReward();

    GameBotTargets targets_;
    float skill_;
    bool fingerDown_ = false;
    bool closingAdvert_ = false;
};
