#pragma once
// PourHint — the hint of the first two stages over the tank: a drawn hand gliding to and fro with
// a line under it, "Hold and move to pour" while colours are poured and "Move to stir" once the
// stick is in. It shows while the stage is poured and no finger is down, fades out as a finger
// goes down and comes back when the player waits. It never takes a touch: the finger reaches the
// tank through it. A MatchRatioDude on the same object removes it from the third stage on.
//
//   PourHint& hint = PourHint::build(playCanvas);
#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

class PourHint : public engine::Component {
public:
    static constexpr const char* POUR_LINE = "Hold and move to pour";
    static constexpr const char* STIR_LINE = "Move to stir";
    static constexpr float FIRST_DELAY = 0.6f; // after the pour begins: the tank has come in
    static constexpr float IDLE_DELAY = 2.5f;  // after the finger lifts, before it comes back
    static constexpr float FADE_SECONDS = 0.25f;

    // The hint under `canvas`, hidden until a stage is poured; its life is decided at each
    // stage's TITLE and INGAME.
    static PourHint& build(engine::RectTransform& canvas);

    // ---- inspection ----
    float alpha() const { return _alpha; }
    const engine::Text* line() const { return _line; }

protected:
    void update() override;

private:
    void apply();

    engine::RectTransform* _hand = nullptr;
    engine::Image* _handImage = nullptr;
    engine::Image* _ring = nullptr;
    engine::Image* _pill = nullptr;
    engine::Text* _line = nullptr;
    float _alpha = 0.0f;
    float _wait = FIRST_DELAY; // seconds until it shows, while no finger is down
    float _glide = 0.0f;       // seconds of the hand's to-and-fro
    bool _stirring = false;
};
