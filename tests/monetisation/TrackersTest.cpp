// Stage and advert tracking: the events and their order, the milestones once per
// installation, the ads brought in by stage progress, and the game held still behind adverts.
#include "MonetisationFixture.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "monetisation/AppLifecycleTracker.h"
#include "monetisation/InterstitialViwer.h"
#include "monetisation/ThirdParties.h"
#include "settings/ToggleSound.h"

using engine::AdKind;

namespace {

// Drives the event tracker through simulated launches and stage play, then compares what reached
// the app-event and attribution journals with the expected names, order and parameters. A test
// calls startGame once per run, since the tracker pointer is null until then; playStage then feeds
// it state changes, and stageEvents condenses the journal for comparison. The stage number, time
// scale, sound flag and stored preferences are global state shared with the code under test.
// launch() begins a new run with an empty journal while the preferences survive, which is how the
// once-per-installation rules are checked.
struct Trackers : MonetisationFixture {
    AppLifecycleTracker* tracker = nullptr;

    // The game's start-up with the SDKs up: the facade, the tracker, the game manager at TITLE.
    void startGame(int stage) {
        // Set before the tracker's first frame, because that frame already logs title events
        // carrying this number.
        GameManager::Instance().stageNumber = stage;
        ThirdParties::instance();
        frame();
        appEvents->completeInitialization();
        tracker = &engine::GameObject::create("AppLifecycleTracker").addComponent<AppLifecycleTracker>();
        frame();
        engine::Log::setEnabled(true);
    }
    void setState(GameState state) { GameManager::Instance().gameState.setValue(state); }
    // startGame leaves the manager at TITLE, so passing through ORDER makes the next TITLE a real
    // change of state. TITLE brings the try or replay event and RESULTS the clear.
    void playStage(int stage) {
        GameManager::Instance().stageNumber = stage;
        setState(GameState::ORDER);
        setState(GameState::TITLE);
        setState(GameState::RESULTS);
    }
    // Keeps only records with a stageNumber parameter, as text such as "try:5". Activation, advert
    // and exit events carry no such parameter and drop out, so the list shows stage events alone
    // in journal order.
    std::vector<std::string> stageEvents() const {
        std::vector<std::string> names;
        for (const auto& r : appEvents->journal().records())
            if (r.contains("parameters") && r["parameters"].contains("stageNumber"))
                names.push_back(r["event"].get<std::string>() + ":" + std::to_string(r["parameters"]["stageNumber"].get<int>()));
        return names;
    }
};

TEST_F(Trackers, TheVeryFirstLaunchAtTheTitleLogsTryThenClearAndTryAndLaterLaunchesOnlyTry) {
    startGame(0);
    std::vector<std::string> names = eventNames();
    names.erase(names.begin(), names.begin() + 2); // activation, "Launch"
    EXPECT_EQ(names, (std::vector<std::string>{"try", "clear", "try"}));
    EXPECT_EQ(lastEvent()["parameters"], (nlohmann::json{{"stage", 0}, {"stageNumber", 0}, {"retention", 0}, {"remote_id", "default"}}));
    // The default of -1 tells a key that was not written from a stored value.
    EXPECT_EQ(engine::Prefs::getInt("FirstTimePlay", -1), 19);

    // The preferences outlive the launch, so the first-play mark is already there and stage 3 logs
    // a single "try".
    launch();
    startGame(3);
    EXPECT_EQ(eventNames().back(), "try");
    EXPECT_EQ(stageEvents(), std::vector<std::string>{"try:3"});
}

TEST_F(Trackers, TheFirstLaunchsEventsWaitForTheSdkWhenTheTrackerStartsFirst) {
    // The game's own order: the tracker's first frame comes long before the SDK is up.
    GameManager::Instance().stageNumber = 0;
    ThirdParties::instance();
    tracker = &engine::GameObject::create("AppLifecycleTracker").addComponent<AppLifecycleTracker>();
    seconds(0.25);
    // Nothing is in the journal yet although the first-play mark is already stored. The events
    // must therefore be held until the SDK is up; dropping them would lose them for good, as the
    // next launch counts as a later one.
    EXPECT_TRUE(eventNames().empty());
    EXPECT_EQ(engine::Prefs::getInt("FirstTimePlay", -1), 19);
    appEvents->completeInitialization();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"fb_mobile_activate_app", "Launch", "try", "clear", "try"}));
}

TEST_F(Trackers, TitlesSayTryOrReplayingAndResultsClearOnlyTheFirstTime) {
    startGame(0);
    // The first pass logs try and clear and stores clearStage5. The second finds that mark, so its
    // title says "replaying cleared stage" and its results log nothing. Stage 6 has a key of its
    // own and starts afresh.
    playStage(5);
    playStage(5);
    playStage(6);
    EXPECT_EQ(stageEvents(), (std::vector<std::string>{"try:0", "clear:0", "try:0", "try:5", "clear:5",
                                                       "replaying cleared stage:5", "try:6", "clear:6"}));
    EXPECT_EQ(engine::Prefs::getInt("clearStage5", -1), 12);
    EXPECT_EQ(engine::Prefs::getInt("clearStage6", -1), 12);
    EXPECT_FALSE(engine::Prefs::hasKey("clearStage0")) << "the first-launch events mark nothing cleared";
}

TEST_F(Trackers, MilestonesGoToAttributionOncePerInstallationEveryFifthStageUpToThirty) {
    const auto milestonesSent = [this] {
        std::vector<std::string> sent;
        // The journal also holds the SDK's own "init" record, which is no milestone.
        for (const auto& name : attribution->journal().eventNames())
            if (name != "init") sent.push_back(name);
        return sent;
    };
    startGame(0);
    // Stage numbers count from zero, so 4 is the fifth stage and sends KGS, and 29 is the
    // thirtieth and sends PCOM. Stages 3 and 28 fall just short, the second 4 is a repeat, and 34
    // and 39 lie past the last milestone.
    for (int stage : {3, 4, 4, 9, 14, 19, 24, 28, 29, 34, 39}) playStage(stage);
    EXPECT_EQ(milestonesSent(), (std::vector<std::string>{"KGS", "DMO", "LGN", "GOM", "MST", "PCOM"}));
    EXPECT_EQ(attribution->journal().records().back()["values"], nlohmann::json::object());
    for (const char* key : {"KGS", "DMO", "LGN", "GOM", "MST", "PCOM"}) EXPECT_EQ(engine::Prefs::getInt(key), 1) << key;

    launch();
    startGame(4);
    playStage(4); // a later pass through the list, in a later run
    EXPECT_TRUE(milestonesSent().empty());
}

TEST_F(Trackers, StageProgressBringsInTheInterstitialFromTheSecondStageAndTheBannerFromTheThird) {
    struct Case { int stage; bool interstitial, banner; };
    for (const auto& c : std::vector<Case>{{0, false, false}, {1, true, false}, {2, true, true}, {7, true, true}}) {
        // Each case needs its own launch, so that an advert brought in by an earlier stage number
        // can't count for this one.
        launch();
        startGame(c.stage);
        EXPECT_EQ(ThirdParties::instance().interstitial() != nullptr, c.interstitial) << c.stage;
        EXPECT_EQ(ThirdParties::instance().banner() != nullptr, c.banner) << c.stage;
    }
    // The loop ended with stage 7, so the viewer works with a run that has its interstitial.
    InterstitialViwer& viewer = engine::GameObject::create("viewer").addComponent<InterstitialViwer>();
    ads->makeReady(AdKind::Interstitial, "android-inter");
    seconds(46.0);
    viewer.showInterstitial();
    EXPECT_TRUE(ads->showing());
}

TEST_F(Trackers, AFullScreenAdvertFreezesTimeAndSoundAndItsCloseRestoresThemAndIsReported) {
    startGame(1);
    // The number moves on after start-up, so the 4 expected in the event below proves that the
    // stage is read when the advert is reported.
    GameManager::Instance().stageNumber = 4;
    // Half speed, not 1, so that restoring the saved scale can be told from a plain reset to
    // normal speed.
    engine::Time::setTimeScale(0.5f);
    ToggleSound::isOn = true;
    ads->makeReady(AdKind::Interstitial, "android-inter");
    ads->showInterstitial("android-inter");
    frame();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(ToggleSound::isOn);
    ads->close();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(ToggleSound::isOn);
    EXPECT_EQ(eventNames().back(), "interstitial");
    EXPECT_EQ(lastEvent()["parameters"], (nlohmann::json{{"stage", 4}, {"retention", 0}, {"remote_id", "default"}}));

    // A rewarded advert that grants its reward: "reward" with the shared map, then "skip".
    ads->completeInitialization();
    ads->makeReady(AdKind::Rewarded, "android-rewarded");
    // Sound is off beforehand this time: closing must bring back the saved flag and not simply
    // switch sound on.
    ToggleSound::isOn = false;
    ads->showRewardedAd("android-rewarded");
    frame();
    ads->grantReward();
    const auto& records = appEvents->journal().records();
    // Granting the reward adds two records, so "reward" is the last but one.
    EXPECT_EQ(records[records.size() - 2]["event"], "reward");
    EXPECT_EQ(records[records.size() - 2]["parameters"], (nlohmann::json{{"retention", 0}, {"remote_id", "default"}}));
    EXPECT_EQ(records.back()["event"], "skip");
    EXPECT_EQ(records.back()["parameters"]["stage"], 4);
    ads->close();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(ToggleSound::isOn) << "the flag comes back as it was";
}

TEST_F(Trackers, ASecondFreezeWhileFrozenKeepsWhatTheFirstSavedForTheResume) {
    startGame(0);
    engine::Time::setTimeScale(0.5f);
    ToggleSound::isOn = true;
    tracker->freezeTime("inter");
    // This freeze finds the scale at 0 and the sound off. Saving those would overwrite 0.5 and
    // true, and the resume would leave the game stopped and silent.
    tracker->freezeTime("rewarded");
    // The names need not pair up: resuming "rewarded" ends the freeze that "inter" began.
    tracker->resumeTime("rewarded");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(ToggleSound::isOn);
    tracker->resumeTime("inter");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "the second resume keeps the game running";
    EXPECT_TRUE(ToggleSound::isOn);
}

TEST_F(Trackers, AResumeWithoutAFreezeSetsTheTimeScaleToOneKeepsTheSoundAndQuittingLogsExit) {
    startGame(0);
    engine::Time::setTimeScale(0.25f);
    ToggleSound::isOn = true;
    tracker->resumeTime("any");
    // With nothing saved the resume falls back to 1, replacing the 0.25 set above.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(ToggleSound::isOn) << "no freeze took the sound away";
    app->notifyQuit();
    EXPECT_EQ(eventNames().back(), "exit");
    EXPECT_EQ(lastEvent()["parameters"], (nlohmann::json{{"retention", 0}, {"remote_id", "default"}}));
}

} // namespace
