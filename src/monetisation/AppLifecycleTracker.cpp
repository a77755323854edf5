/*
 * Links advert notices and game-state changes to event logging and to pausing the game. awake()
 * subscribes to the adverts, while start() follows the TITLE and RESULTS states and reports a
 * first launch. Preferences remember which stages were cleared and which milestones were sent, so
 * those reports are not repeated in later sessions. Freezing and resuming share the saved time
 * scale and sound flag, with _frozen marking whether a restore is due.
 */
#include "monetisation/AppLifecycleTracker.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/Attribution.h"
#include "monetisation/ThirdParties.h"
#include "settings/ToggleSound.h"

#include <array>
#include <utility>

namespace {

constexpr const char* firstTimePlayKey = "FirstTimePlay";

std::string clearStageKey(int stageIndex) { return "clearStage" + std::to_string(stageIndex); }

// The milestone of a cleared stage index, or null: one every five stages up to index 29.
const char* milestoneFor(int stageIndex) {
    // One name per block of five stages: index 4 gives (4 + 1) / 5 − 1 = 0 and index 29 gives 5,
    // the last entry. Raising the limit of 29 needs more names here.
    static constexpr std::array<const char*, 6> names = {"KGS", "DMO", "LGN", "GOM", "MST", "PCOM"};
    if (stageIndex < 0 || stageIndex > 29 || (stageIndex + 1) % 5 != 0) return nullptr;
    return names[(stageIndex + 1) / 5 - 1];
}

} // namespace

void AppLifecycleTracker::awake() {
    _avt = std::make_unique<AdViewTracker>();
    auto& ads = engine::AdMediation::instance();
    AdViewTracker* avt = _avt.get();
    ads.rewarded.receivedReward.subscribe([avt](const std::string& id, const engine::AdReward& r) {
        avt->sendRewardedShownEvent(id, r);
    }).addTo(gameObject());
    ads.interstitial.hidden.subscribe([avt](const std::string& id) { avt->sendInterstitialShownEvent(id); }).addTo(gameObject());
    ads.interstitial.displayed.subscribe([this](const std::string& id) { freezeTime(id); }).addTo(gameObject());
    ads.rewarded.displayed.subscribe([this](const std::string& id) { freezeTime(id); }).addTo(gameObject());
    ads.interstitial.hidden.subscribe([this](const std::string& id) { resumeTime(id); }).addTo(gameObject());
    ads.rewarded.hidden.subscribe([this](const std::string& id) { resumeTime(id); }).addTo(gameObject());
}

void AppLifecycleTracker::start() {
    auto& state = GameManager::Instance().gameState;
    state.where([](GameState s) { return s == GameState::TITLE; }).subscribe([this](GameState) { onStageTitle(); }).addTo(gameObject());
    state.where([](GameState s) { return s == GameState::RESULTS; }).subscribe([this](GameState) { onStageResults(); }).addTo(gameObject());

    // The default −1 stands for a key never written; any stored value of 0 or more marks the first
    // launch as reported.
    if (engine::Prefs::getInt(firstTimePlayKey, -1) < 0) {
        engine::Prefs::setInt(firstTimePlayKey, 19);
        _tryParams["stage"] = 0;
        ThirdParties::instance().logEvent("clear", 0, &_tryParams);
        ThirdParties::instance().logEvent("try", 0, &_tryParams);
    }
}

void AppLifecycleTracker::onApplicationQuit() { ThirdParties::instance().logEvent("exit", 0); }

void AppLifecycleTracker::onStageTitle() {
    const int stage = GameManager::Instance().stageNumber;
    _tryParams["stageNumber"] = stage;
    // onStageResults writes this key on the first clear, and only its sign is tested.
    const bool cleared = engine::Prefs::getInt(clearStageKey(stage), -1) >= 0;
    ThirdParties::instance().logEvent(cleared ? "replaying cleared stage" : "try", 0, &_tryParams);
    // Stage numbers count from 0: 0 brings in nothing, 1 the interstitial, 2 and above both.
    if (stage >= 2) {
        ThirdParties::instance().initBanner();
        ThirdParties::instance().initInterstitial();
    } else if (stage == 1) {
        ThirdParties::instance().initInterstitial();
    }
}

void AppLifecycleTracker::onStageResults() {
    const int stage = GameManager::Instance().stageNumber;
    const std::string key = clearStageKey(stage);
    // The key is tested before it is written, so a replayed stage does not log "clear" again.
    if (engine::Prefs::getInt(key, -1) < 0) {
        engine::Prefs::setInt(key, 12);
        _tryParams["stageNumber"] = stage;
        ThirdParties::instance().logEvent("clear", 0, &_tryParams);
    }
    // Kept apart from the first-clear test, with a flag of its own: replaying a cleared stage
    // still sends its milestone if the flag is unset.
    if (const char* milestone = milestoneFor(stage); milestone && engine::Prefs::getInt(milestone, 0) <= 0) {
        engine::Attribution::instance().sendRichEvent(milestone, {});
        engine::Prefs::setInt(milestone, 1);
    }
}

void AppLifecycleTracker::freezeTime(const std::string&) {
    // A second advert over the first (or a displayed notice sent twice) must not save the frozen
    // values over the player's: the resume would then leave the game stopped and silent.
    if (_frozen) return;
    _frozen = true;
    // The player's sound flag and time scale must be saved before they are overwritten, as
    // resumeTime restores them from these copies.
    _prevSound = ToggleSound::isOn;
    ToggleSound::isOn = false;
    _prevTime = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
}

void AppLifecycleTracker::resumeTime(const std::string&) {
    // _prevTime is −1 until the first freeze saves a scale, and a negative scale must not reach
    // the clock.
    if (_prevTime < 0.0f) _prevTime = 1.0f;
    engine::Time::setTimeScale(_prevTime);
    // Only a freeze took the sound away: a resume with none pending leaves the player's setting.
    if (std::exchange(_frozen, false)) ToggleSound::isOn = _prevSound;
}
