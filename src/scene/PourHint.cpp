/*
 * Paints a pointing hand from distance functions and moves it over the tank as a fading hint. Each
 * frame update() reads the game state, the current step and the fingers, turns them into a waiting
 * time, an opacity and a motion clock, and hands over to apply(), which places and tints the
 * pieces from those fields alone. build() calls apply() once as well, so the pieces start out
 * transparent.
 */
#include "scene/PourHint.h"

#include "core/GameManager.h"
#include "core/OnGameStateChange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "scene/PaintedPicture.h"
#include "scene/ShopPictures.h"
#include "scene/StateHooks.h"
#include "scene/UiPalette.h"
#include "screens/MatchRatioDude.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float TANK_Y = 40.0f;         // the liquid's middle, from the canvas centre
constexpr float HAND_SIZE = 260.0f;
constexpr float FINGERTIP_Y = 0.86f;    // in the hand picture's half sizes
constexpr float POUR_SWEEP = 210.0f;    // half the width of the pour's to-and-fro
constexpr float STIR_RADIUS = 150.0f;
constexpr float LINE_Y = -370.0f; // on the tank's front rim

// Signed distance to a thick segment: t is the nearest point along a-b, clamped so that the ends
// come out round. The two ends must differ, or the division is by zero.
float capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - r;
}

// Signed distance to a box whose `half` already includes the rounding: the fist's 0.34 by 0.3 with
// r = 0.17 is a 0.17 by 0.13 core grown by 0.17.
float roundedBox(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A white hand pointing up with its index finger, outlined in ink, on a sleeve, with a soft
// shadow: the finger's tip is at (0, FINGERTIP_Y).
std::shared_ptr<Sprite> pointingHand() {
    // Static, so the picture is painted and takes its atlas space once; later calls share the same
    // sprite.
    static const auto made = paintPicture("pointing-hand", 192, [](glm::vec2 p, float px) {
        constexpr float OUTLINE = 0.055f;
        const glm::vec2 drop(0.05f, -0.06f);
        auto thumb = [](glm::vec2 q) { return capsule(q, {-0.24f, -0.16f}, {0.1f, -0.06f}, 0.1f); };
        auto hand = [&](glm::vec2 q) {
            const float finger = capsule(q, {0.0f, 0.0f}, {0.0f, FINGERTIP_Y - 0.15f}, 0.15f);
            const float fist = roundedBox(q, {0.13f, -0.3f}, {0.34f, 0.3f}, 0.17f);
            return std::min({finger, fist, thumb(q)});
        };
        auto sleeve = [](glm::vec2 q) { return roundedBox(q, {0.13f, -0.8f}, {0.3f, 0.13f}, 0.05f); };
        // paintOver keeps the base's alpha, which here is at most the faint shadow's. Raising the
        // alpha to the cover first lets the ink outline become opaque where nothing solid lies
        // beneath.
        auto layer = [](const Color& under, const Color& top, float cover) {
            return paintOver(under.withAlpha(std::max(under.a, cover)), top, cover).withAlpha(std::max(under.a, cover));
        };
        const float shadow = std::min(hand(p - drop), sleeve(p - drop)) - OUTLINE;
        // Four pixels of ramp instead of one blur the shadow's edge.
        Color c(0.0f, 0.0f, 0.0f, 0.22f * pixelCover(shadow, px * 4.0f));
        c = layer(c, palette::INK, pixelCover(std::min(hand(p), sleeve(p)) - OUTLINE, px));
        // Plain paintOver is enough from here on: the ink reaches OUTLINE beyond these shapes, so
        // the alpha under them is already 1.
        c = paintOver(c, Color::white(), pixelCover(hand(p), px));
        c = paintOver(c, palette::PURPLE, pixelCover(sleeve(p), px));
        // The thumb across the fist and the curled fingers, drawn as ink lines.
        c = paintOver(c, palette::INK, pixelCover(std::abs(thumb(p)) - OUTLINE * 0.45f, px) * pixelCover(hand(p) + OUTLINE * 0.5f, px));
        for (const float y : {-0.3f, -0.44f})
            c = paintOver(c, palette::INK, pixelCover(capsule(p, {0.24f, y}, {0.42f, y}, OUTLINE * 0.4f), px));
        const float nail = roundedBox(p, {0.0f, FINGERTIP_Y - 0.12f}, {0.07f, 0.08f}, 0.06f);
        return paintOver(c, Color(1.0f, 0.84f, 0.86f, 1.0f), pixelCover(nail, px));
    });
    return made;
}

void setAlpha(Graphic& g, float alpha) { g.setColor(g.color().withAlpha(alpha)); }

} // namespace

PourHint& PourHint::build(RectTransform& canvas) {
    auto& root = RectTransform::create("PourHint", &canvas);
    root.setAnchoredPosition({0.0f, TANK_Y});
    auto& hint = root.gameObject().addComponent<PourHint>();

    auto& hand = RectTransform::create("Hand", &root);
    hand.setSizeDelta({HAND_SIZE, HAND_SIZE});
    // The press ring sits under the fingertip, behind the hand.
    hint._ring = &UiKit::picture(hand, "PressRing", ShopPictures::ring(), {150.0f, 150.0f});
    // The fingertip lies 0.86 * 130 = 111.8 units above the hand's centre. As a child of the hand,
    // the ring follows it without being moved in apply().
    hint._ring->rectTransform().setAnchoredPosition({0.0f, FINGERTIP_Y * HAND_SIZE * 0.5f});
    hint._handImage = &UiKit::picture(hand, "Picture", pointingHand(), {HAND_SIZE, HAND_SIZE});
    hint._hand = &hand;

    hint._pill = &UiKit::panel(root, "LinePill", {720.0f, 112.0f}, palette::PAPER, 56, false);
    hint._pill->setRaycastTarget(false);
    hint._pill->rectTransform().setAnchoredPosition({0.0f, LINE_Y});
    hint._line = &UiKit::label(hint._pill->transform(), POUR_LINE, 50.0f, palette::INK, {700.0f, 100.0f}, true);
    hint._line->setRaycastTarget(false);
    hint.apply();

    // Its life is decided as each stage begins and as its pour begins.
    auto* dude = &root.gameObject().addComponent<MatchRatioDude>();
    for (GameState state : {GameState::TITLE, GameState::INGAME})
        onState(root.gameObject(), state)._onGameStateMatch.bind([dude] { dude->destryWhenDone(); });
    return hint;
}

void PourHint::update() {
    const GameManager& manager = GameManager::Instance();
    const float dt = Time::deltaTime();
    const bool pouring = manager.gameState.value() == GameState::INGAME;
    // Leaving the pour rearms the short first delay, and a finger held down keeps resetting the
    // longer idle one, so the countdown runs only while the player is idle in the pour.
    if (!pouring)
        _wait = FIRST_DELAY;
    else if (!Input::fingers().empty())
        _wait = IDLE_DELAY;
    else
        _wait -= dt;
    const bool shown = pouring && _wait <= 0.0f;
    // Steps from the current opacity, so a fade reversed halfway doesn't jump. At dt = 0.05 each
    // frame moves it by 0.2, a full fade in five frames.
    _alpha = std::clamp(_alpha + (shown ? dt : -dt) / FADE_SECONDS, 0.0f, 1.0f);
    // The motion stands still while the hint is invisible and resumes from the same place.
    if (_alpha > 0.0f) _glide += dt;
    if (pouring) {
        // A step count at or past the last colour means stirring. Outside the pour the flag and
        // the text stay as they were, so a hint still fading out doesn't change its wording or
        // path.
        const bool stirring = manager.currentStep.value() >= manager.maxSteps();
        if (_stirring != stirring) _line->setText(stirring ? STIR_LINE : POUR_LINE);
        _stirring = stirring;
    }
    apply();
}

void PourHint::apply() {
    // Pouring: a slow sweep across the tank. Stirring: round and round.
    const float t = _glide * 1.7f;
    // One sweep there and back takes 2π / 1.7, about 3.7 seconds. The stirring path is flattened
    // to 150 by 82.5 units.
    const glm::vec2 at = _stirring ? glm::vec2(std::cos(t), std::sin(t) * 0.55f) * STIR_RADIUS
                                   : glm::vec2(std::sin(t) * POUR_SWEEP, 0.0f);
    // Shifts the picture down so that the fingertip, not the centre, follows the path.
    _hand->setAnchoredPosition(at - glm::vec2(0.0f, FINGERTIP_Y * HAND_SIZE * 0.5f));
    // The ring breathes, as a finger pressing.
    const float press = 0.5f + 0.5f * std::sin(_glide * 5.0f);
    // Press runs from 0 to 1, taking the scale from 0.8 to 1.05 and the ring's share of the
    // opacity from 0.35 to 0.7.
    _ring->transform().setLocalScale(glm::vec3(0.8f + 0.25f * press));
    setAlpha(*_ring, _alpha * (0.35f + 0.35f * press));
    setAlpha(*_handImage, _alpha);
    setAlpha(*_pill, _alpha * 0.94f);
    setAlpha(*_line, _alpha);
}
