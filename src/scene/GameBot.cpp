#include "scene/GameBot.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "painting/DipMapping.h"
#include "scene/TankRig.h"

#include <glm/geometric.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>

using namespace engine;

namespace {

constexpr float READ_SECONDS = 0.6f;        // a player looks before tapping
constexpr float RETRY_SECONDS = 0.8f;       // a tap that changed nothing is tried again
constexpr float RESULTS_SECONDS = 5.8f;     // the stars, checks and fill bar have shown
constexpr int CLAIM_TRIES = 2;              // a claim whose advert gave nothing is declined after this

// The splat point pushes the liquid by several times its own movement, and the push lasts about
// half a second, so a finger that keeps going one way drags the colour along and tears it into
// streaks with bare liquid between them. Strokes that turn back every few tenths of a second
// undo their own push; only the slow creep along a lane moves the liquid, and the next lane
// creeps the other way.
constexpr float FINGER_SPEED = 0.9f;    // tank widths per second: under the splat point's top speed, so it never lags
constexpr float COVER_RADIUS = DIP_FIELD_RADIUS - 0.01f; // the film the object takes, less the disc's soft edge
constexpr int COVER_LANES = 2;
constexpr float COVER_CREEP = 0.04f;    // along a lane per stroke: half the poured disc's radius
constexpr float STIR_SECONDS = 1.5f;
constexpr float STIR_RADIUS = 0.12f;    // one slow turn through the middle: a swirl, not a whirlpool

bool inState(GameState state) { return GameManager::Instance().gameState.value() == state; }

} // namespace

void GameBot::start() { startRoutine(*this, play()); }

// Adverts freeze game time, so their Close is watched here, frame by frame, not in the routine.
void GameBot::update() {
    SimulatedAdScreen& ads = SimulatedAdScreen::add();
    Button* close = ads.closeButton();
    const bool showing = ads.cover() && ads.cover()->activeInHierarchy() && close && takesTaps(*close);
    if (!showing) {
        closingAdvert_ = false;
        return;
    }
    if (fingerDown_) { // the advert came over a held finger: that finger is lifted
        Input::handlePointerEvent({PointerEvent::Kind::Up, 0, Input::pointerPosition()});
        fingerDown_ = false;
        return;
    }
    if (watchingForAReward()) return;
    const glm::vec2 point = centreOf(*close);
    Input::handlePointerEvent({closingAdvert_ ? PointerEvent::Kind::Up : PointerEvent::Kind::Down, 0, point});
    closingAdvert_ = !closingAdvert_;
}

// A rewarded advert closed before its countdown ends gives nothing, so it is watched through.
bool GameBot::watchingForAReward() {
    const SimulatedAdMediation* ads = SimulatedAdMediation::current();
    if (!ads || !ads->showing()) return false;
    return ads->showing()->kind == AdKind::Rewarded && !ads->showing()->rewardGranted;
}

Routine GameBot::play() {
    for (;;) {
        switch (GameManager::Instance().gameState.value()) {
        case GameState::TITLE: co_await title(); break;
        case GameState::ORDER: co_await order(); break;
        case GameState::INGAME: co_await pour(); break;
        case GameState::RESULTS: co_await results(); break;
        default: co_await nextFrame(); break; // the dip and the shop run without a finger
        }
    }
}

Routine GameBot::title() {
    co_await waitSeconds(READ_SECONDS);
    while (inState(GameState::TITLE)) {
        co_await tapAt(onTank({0.5f, 0.5f}));
        co_await waitSeconds(RETRY_SECONDS);
    }
}

Routine GameBot::order() {
    Button* send = targets_.sendButton;
    auto ready = [send] { return takesTaps(*send); };
    while (inState(GameState::ORDER)) {
        co_await waitUntil([send, this] { return takesTaps(*send) || !inState(GameState::ORDER); });
        if (!inState(GameState::ORDER)) break;
        co_await waitSeconds(READ_SECONDS);
        if (ready()) co_await tapAt(centreOf(*send));
        co_await waitSeconds(RETRY_SECONDS);
    }
}

Routine GameBot::pour() {
    GameManager& gm = GameManager::Instance();
    const PaintableObject& stage = gm.currentPaintableObject();
    // Each colour's share of the pour, split over its turns, spoiled by the lack of skill.
    float totalWeight = 0.0f;
    std::map<int, int> turnsOf;
    for (int32_t turn : stage.colorTurns) ++turnsOf[turn];
    for (const auto& [colour, count] : turnsOf) totalWeight += stage.targetColors[static_cast<std::size_t>(colour)].weight;
    std::map<int, float> spoil;
    for (const auto& entry : turnsOf) spoil[entry.first] = std::max(0.1f, 1.0f + (1.0f - skill_) * Random::range(-0.8f, 1.6f));
    // The whole pour is one path over the film the object takes, each turn going on from where
    // the last stopped, so each colour covers a part in its share; a clumsy hand covers less, off
    // the middle.
    const glm::vec2 centre = glm::vec2(0.5f) + (1.0f - skill_) * glm::vec2(0.22f, -0.18f);
    const PourPath cover = PourPath::zigzag(centre, COVER_RADIUS * (0.35f + 0.65f * skill_), COVER_LANES, COVER_CREEP);
    const float pourSeconds = cover.length() / FINGER_SPEED;

    co_await waitSeconds(READ_SECONDS);
    float done = 0.0f;
    while (inState(GameState::INGAME) && gm.currentStep.value() < gm.maxSteps()) {
        const int colour = stage.colorTurns[static_cast<std::size_t>(gm.currentStep.value())];
        const float share = totalWeight > 0.0f ? stage.targetColors[static_cast<std::size_t>(colour)].weight / totalWeight : 1.0f;
        const float turnShare = share / static_cast<float>(turnsOf[colour]);
        const int before = gm.currentStep.value();
        co_await stroke(pourSeconds * turnShare * spoil[colour], cover, done, std::min(done + turnShare, 1.0f));
        if (gm.currentStep.value() == before) co_await waitSeconds(RETRY_SECONDS); // the lift was not heard
        else done = std::min(done + turnShare, 1.0f);
    }
    if (!inState(GameState::INGAME)) co_return;
    co_await stroke(STIR_SECONDS, PourPath::circle(centre, STIR_RADIUS), 0.0f, 1.0f);
    Button* ok = targets_.okButton;
    while (inState(GameState::INGAME)) {
        co_await waitUntil([ok, this] { return takesTaps(*ok) || !inState(GameState::INGAME); });
        if (inState(GameState::INGAME)) co_await tapAt(centreOf(*ok));
        co_await waitSeconds(RETRY_SECONDS);
    }
}

Routine GameBot::results() {
    co_await waitSeconds(RESULTS_SECONDS);
    GameObject* lootboxScreen = &targets_.lootboxScreen->gameObject();
    while (inState(GameState::RESULTS) && !lootboxScreen->activeInHierarchy()) {
        co_await tapAt(Screen::size() * 0.5f);
        co_await waitSeconds(RETRY_SECONDS);
    }
    if (lootboxScreen->activeInHierarchy()) co_await lootbox();
}

Routine GameBot::lootbox() {
    Text* wayOn = targets_.lootboxWayOn;
    Button* noThanks = targets_.lootboxNoThanks;
    Button* claim = targets_.lootboxClaim;
    GameObject* screen = &targets_.lootboxScreen->gameObject();
    int claims = skill_ >= 1.0f && claim ? CLAIM_TRIES : 0; // a skilled player takes the new stick
    while (screen->activeInHierarchy() && inState(GameState::RESULTS)) {
        // "Tap to continue" takes any tap once shown; the claim and "No thanks." their own, once
        // they have come in.
        co_await waitUntil([wayOn, noThanks, claim, claims, screen] {
            return !screen->activeInHierarchy() || takesTaps(*noThanks) || (claims > 0 && takesTaps(*claim)) ||
                   (wayOn->gameObject().activeInHierarchy() && wayOn->text() == "Tap to continue" && wayOn->color().a > 0.99f);
        });
        if (!screen->activeInHierarchy()) break;
        co_await waitSeconds(READ_SECONDS);
        if (claims > 0 && takesTaps(*claim)) {
            --claims;
            co_await tapAt(centreOf(*claim)); // update() watches its advert through, then closes it
        } else {
            co_await tapAt(takesTaps(*noThanks) ? centreOf(*noThanks) : Screen::size() * 0.5f);
        }
        co_await waitSeconds(RETRY_SECONDS * 2.0f);
    }
    // The loading cover and the advance follow; the title comes back by itself.
    co_await waitUntil([] { return inState(GameState::TITLE); });
}

Routine GameBot::tapAt(glm::vec2 point) {
    Input::handlePointerEvent({PointerEvent::Kind::Down, 0, point});
    co_await nextFrame();
    Input::handlePointerEvent({PointerEvent::Kind::Up, 0, point});
    co_await nextFrame();
}

// A held finger for `seconds`, moving every frame (pouring time is credited only while it moves)
// along the path from `from` to `to` (0..1, the share of the whole path done).
Routine GameBot::stroke(float seconds, const PourPath& path, float from, float to) {
    auto at = [&](float t) { return onTank(path.at(from + (to - from) * std::min(t / std::max(seconds, 0.01f), 1.0f))); };
    Input::handlePointerEvent({PointerEvent::Kind::Down, 0, at(0.0f)});
    fingerDown_ = true;
    for (float t = 0.0f; t < seconds && fingerDown_; t += Time::deltaTime()) {
        co_await nextFrame();
        if (fingerDown_) Input::handlePointerEvent({PointerEvent::Kind::Move, 0, at(t)});
    }
    if (fingerDown_) Input::handlePointerEvent({PointerEvent::Kind::Up, 0, at(seconds)});
    fingerDown_ = false;
    co_await nextFrame();
}

GameBot::PourPath GameBot::PourPath::zigzag(glm::vec2 centre, float radius, int lanes, float creep) {
    PourPath path;
    const float laneWidth = 2.0f * radius / static_cast<float>(lanes);
    for (int lane = 0; lane < lanes; ++lane) {
        const float middle = -radius + laneWidth * (static_cast<float>(lane) + 0.5f);
        const float reach = std::sqrt(std::max(radius * radius - middle * middle, 0.0f));
        const int strokes = static_cast<int>(2.0f * reach / creep);
        for (int stroke = 0; stroke <= strokes; ++stroke) {
            const float along = (lane % 2 == 0 ? -1.0f : 1.0f) * (reach - creep * static_cast<float>(stroke));
            const float across = middle + (stroke % 2 == 0 ? -0.5f : 0.5f) * laneWidth;
            const float chord = std::sqrt(std::max(radius * radius - along * along, 0.0f)); // stays in the disc
            path.add(centre + glm::vec2(std::clamp(across, -chord, chord), along));
        }
    }
    return path;
}

GameBot::PourPath GameBot::PourPath::circle(glm::vec2 centre, float radius) {
    constexpr int SIDES = 48;
    PourPath path;
    for (int i = 0; i <= SIDES; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(SIDES);
        path.add(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return path;
}

void GameBot::PourPath::add(glm::vec2 point) {
    distances_.push_back(points_.empty() ? 0.0f : distances_.back() + glm::distance(points_.back(), point));
    points_.push_back(point);
}

glm::vec2 GameBot::PourPath::at(float progress) const {
    if (points_.size() < 2) return points_.empty() ? glm::vec2(0.5f) : points_.front();
    const float distance = std::clamp(progress, 0.0f, 1.0f) * length();
    const auto after = std::upper_bound(distances_.begin(), distances_.end(), distance);
    const std::size_t to = std::clamp<std::size_t>(static_cast<std::size_t>(after - distances_.begin()), 1, points_.size() - 1);
    const float span = distances_[to] - distances_[to - 1];
    return glm::mix(points_[to - 1], points_[to], span > 0.0f ? (distance - distances_[to - 1]) / span : 0.0f);
}

glm::vec2 GameBot::onTank(glm::vec2 fluidPoint) const {
    const float half = TankRig::TANK_SIZE * 0.5f;
    const glm::vec3 world((fluidPoint.x - 0.5f) * 2.0f * half, 0.0f, (fluidPoint.y - 0.5f) * 2.0f * half);
    return glm::vec2(targets_.camera->worldToScreenPoint(world));
}

glm::vec2 GameBot::centreOf(const Button& button) {
    return RectSpace::screenBounds(static_cast<const RectTransform&>(button.transform())).center();
}

bool GameBot::takesTaps(const Button& button) {
    const Graphic* face = button.gameObject().getComponent<Graphic>(); // a button's face, or its label
    return button.gameObject().activeInHierarchy() && button.interactable() && face && face->raycastTarget();
}
