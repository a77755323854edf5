#include "scene/GameBot.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/routine/ComponentRoutines.h"
#include "engine/sdk/SimulatedAdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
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
constexpr float POUR_SECONDS_PER_TURN = 4.0f; // a pool on each spot of the film: see PourPath
constexpr float STIR_SECONDS = 1.5f;
constexpr float RESULTS_SECONDS = 5.8f;     // the stars, checks and fill bar have shown
constexpr float DIP_REACH = 0.4f;       // the object takes the film within this of the centre (fluid space)
constexpr float POOL_SPACING = 0.15f;   // between the spots poured on: a pool of colour is about this wide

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
    const glm::vec2 point = centreOf(*close);
    Input::handlePointerEvent({closingAdvert_ ? PointerEvent::Kind::Up : PointerEvent::Kind::Down, 0, point});
    closingAdvert_ = !closingAdvert_;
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
    const float pourSeconds = POUR_SECONDS_PER_TURN * static_cast<float>(stage.colorTurns.size());
    // The whole pour is one path over the film the object takes, each turn going on from where
    // the last stopped; a clumsy hand covers less, off the middle.
    const PourPath spiral = PourPath::make(glm::vec2(0.5f) + (1.0f - skill_) * glm::vec2(0.22f, -0.18f),
                                           DIP_REACH * (0.35f + 0.65f * skill_), POOL_SPACING, Random::range(0.0f, glm::two_pi<float>()));

    co_await waitSeconds(READ_SECONDS);
    float done = 0.0f;
    while (inState(GameState::INGAME) && gm.currentStep.value() < gm.maxSteps()) {
        const int colour = stage.colorTurns[static_cast<std::size_t>(gm.currentStep.value())];
        const float share = totalWeight > 0.0f ? stage.targetColors[static_cast<std::size_t>(colour)].weight / totalWeight : 1.0f;
        const float turnShare = share / static_cast<float>(turnsOf[colour]);
        const int before = gm.currentStep.value();
        co_await stroke(pourSeconds * turnShare * spoil[colour], spiral, done, std::min(done + turnShare, 1.0f));
        if (gm.currentStep.value() == before) co_await waitSeconds(RETRY_SECONDS); // the lift was not heard
        else done = std::min(done + turnShare, 1.0f);
    }
    if (!inState(GameState::INGAME)) co_return;
    // A gentle stir through the middle swirls the colours without pushing them off the film.
    const PourPath stir = PourPath::make(spiral.centre, POOL_SPACING, POOL_SPACING, spiral.phase);
    co_await stroke(STIR_SECONDS, stir, 0.0f, 1.0f);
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
    GameObject* screen = &targets_.lootboxScreen->gameObject();
    while (screen->activeInHierarchy() && inState(GameState::RESULTS)) {
        // "Tap to continue" takes any tap once shown; "No thanks." its own, once it has faded in.
        co_await waitUntil([wayOn, noThanks, screen] {
            return !screen->activeInHierarchy() || takesTaps(*noThanks) ||
                   (wayOn->gameObject().activeInHierarchy() && wayOn->text() == "Tap to continue" && wayOn->color().a > 0.99f);
        });
        if (!screen->activeInHierarchy()) break;
        co_await waitSeconds(READ_SECONDS);
        co_await tapAt(takesTaps(*noThanks) ? centreOf(*noThanks) : Screen::size() * 0.5f);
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
// along the path from `from` to `to` (0..1, the share of the whole pour's path done).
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

// Spots on a hexagonal grid within the radius, the outer ring first and the middle last; the
// finger circles a little on each (a held, still finger leaves the widest pool of colour, and a
// moving one is credited) and glides to the next.
glm::vec2 GameBot::PourPath::at(float progress) const {
    if (spots.empty()) return centre;
    const float scaled = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(spots.size());
    const std::size_t index = std::min(static_cast<std::size_t>(scaled), spots.size() - 1);
    const float local = scaled - static_cast<float>(index);
    const glm::vec2 here = spots[index];
    const glm::vec2 next = spots[std::min(index + 1, spots.size() - 1)];
    const float circle = glm::two_pi<float>() * 2.0f * local + phase;
    // Just enough to be credited: a faster finger pushes the pool into thin streaks.
    const glm::vec2 wiggle = spacing * 0.06f * glm::vec2(std::cos(circle), std::sin(circle));
    const float glide = std::clamp((local - 0.6f) / 0.4f, 0.0f, 1.0f);
    return glm::mix(here, next, glide) + wiggle * (1.0f - glide);
}

GameBot::PourPath GameBot::PourPath::make(glm::vec2 centre, float radius, float spacing, float phase) {
    PourPath path{centre, spacing, phase, {}};
    const int reach = static_cast<int>(radius / spacing) + 1;
    for (int row = -reach; row <= reach; ++row)
        for (int column = -reach; column <= reach; ++column) {
            const glm::vec2 offset = spacing * glm::vec2(static_cast<float>(column) + 0.5f * static_cast<float>(row & 1),
                                                         static_cast<float>(row) * 0.866f);
            if (glm::length(offset) <= radius) path.spots.push_back(offset);
        }
    std::sort(path.spots.begin(), path.spots.end(), [](glm::vec2 a, glm::vec2 b) {
        const float ringA = std::round(glm::length(a) * 8.0f), ringB = std::round(glm::length(b) * 8.0f);
        if (ringA != ringB) return ringA > ringB;
        return std::atan2(a.y, a.x) < std::atan2(b.y, b.x);
    });
    for (glm::vec2& spot : path.spots) spot += centre;
    return path;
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
