// The SDK hub: one facade, the start-up order of the SDKs, rewarded requests before and after
// the ad SDK is up, and the delayed creation of the interstitial and the banner.
#include "MonetisationFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/TempDir.h"
#include "monetisation/ThirdParties.h"
#include "scene/AddThirdParties.h"
#include "reporting/EveryDay.h"

using engine::AdKind;

namespace {

using Hub = MonetisationFixture;

// instance() looks for a facade in the current scene before making one, so calls from different
// places share it. The Android ad units are the ones chosen here, although the settings hold iOS
// ones too.
TEST_F(Hub, InstanceFindsOrMakesExactlyOnePersistentFacade) {
    ThirdParties& facade = ThirdParties::instance();
    EXPECT_EQ(&ThirdParties::instance(), &facade);
    EXPECT_EQ(facade.gameObject().name(), "[PERSISTENT]ThirdParties");
    EXPECT_TRUE(facade.gameObject().isPersistent());
    addThirdParties(); // as the game scene does: the facade is found, not made again
    EXPECT_EQ(app->scene().findObjectsOfType<ThirdParties>().size(), 1u);
    EXPECT_EQ(facade.getRetention(), 0) << "no day count before its first frame";
    EXPECT_EQ(facade.rewardedAdUnit(), "android-rewarded");
    EXPECT_EQ(facade.interstitialAdUnit(), "android-inter");
    EXPECT_EQ(facade.bannerAdUnit(), "android-banner");

    frame();
    ASSERT_NE(facade.fbEvents(), nullptr);
    // This ends the application that owned `facade`, so the reference must not be used from here
    // on. The null fbEvents() below shows that the facade is a new one that has not had its first
    // frame.
    launch(); // a new run finds none and makes a new one
    EXPECT_EQ(ThirdParties::instance().fbEvents(), nullptr);
    EXPECT_EQ(app->scene().findObjectsOfType<ThirdParties>().size(), 1u);
}

// The first frame starts the services. The attribution SDK gets its user id, key, debug flag and
// app id before it is initialised, and the ad SDK receives the same user id, so both report one
// user.
TEST_F(Hub, StartsTheServicesInOrderWithTheCustomUserIdAndTheSettings) {
    ThirdParties& facade = ThirdParties::instance();
    frame();
    const std::string cuid = Brisklane::EveryDay::CustomUserID();
    EXPECT_TRUE(engine::Prefs::hasKey("retentionStamp")) << "the day count came first";
    EXPECT_TRUE(appEvents->initializeRequested());
    EXPECT_EQ(attribution->calls(), (std::vector<std::string>{"setCustomerUserId", "setDevKey", "setIsDebug", "setAppId", "initialize"}));
    EXPECT_EQ(attribution->customerUserId(), cuid);
    EXPECT_TRUE(attribution->devKeyIs("TestDevKey000000000000"));
    EXPECT_TRUE(attribution->debug());
    EXPECT_EQ(attribution->appId(), "com.brisklane.pourtide");
    EXPECT_EQ(attribution->callbackObjectName(), "AppsFlyerTrackerCallbacks");
    EXPECT_TRUE(ads->consent());
    EXPECT_EQ(ads->sdkKey(), "test-sdk-key");
    EXPECT_EQ(ads->userId(), cuid);
    EXPECT_TRUE(ads->initializeRequested());
    // The rewarded wrapper exists only once the ad SDK reports that it is up; it then asks for its
    // first advert straight away.
    EXPECT_EQ(facade.rewarded(), nullptr);
    ads->completeInitialization();
    ASSERT_NE(facade.rewarded(), nullptr);
    EXPECT_EQ(ads->loadCount(AdKind::Rewarded, "android-rewarded"), 1);
}

TEST_F(Hub, ARewardedRequestBeforeTheAdSdkIsUpGrantsAtOnceAfterwardsOnlyAWatchedAdvertDoes) {
    ThirdParties& facade = ThirdParties::instance();
    frame();
    int granted = 0;
    EXPECT_TRUE(facade.hasRewarded());
    facade.showRewarded([&] { ++granted; });
    EXPECT_EQ(granted, 1);
    engine::EventHook<> hook;
    // Adding 10 rather than 1 tells the hook's reward apart from a callback's in the running
    // total.
    hook.addListener([&] { granted += 10; });
    facade.showRewarded(hook);
    EXPECT_EQ(granted, 11);

    ads->completeInitialization();
    EXPECT_FALSE(facade.hasRewarded());
    facade.showRewarded([&] { ++granted; });
    frame();
    EXPECT_EQ(granted, 11) << "nothing ready: no advert, no reward";
    ads->makeReady(AdKind::Rewarded, "android-rewarded");
    facade.showRewarded([&] { ++granted; });
    frame();
    ads->grantReward();
    // 11 + 1: the request made while nothing was ready was dropped, and the hook paid out earlier
    // was not kept, or the total would be higher.
    EXPECT_EQ(granted, 12);

    facade.showInterstitial(); // no interstitial wrapper: nothing
    EXPECT_EQ(ads->loadCount(AdKind::Interstitial, "android-inter"), 0);
    facade.initBanner();
    // The second call must not make another banner, so the load count stays at 1.
    facade.initBanner();
    EXPECT_EQ(ads->loadCount(AdKind::Banner, "android-banner"), 1);
    ads->makeReady(AdKind::Banner, "android-banner");
    EXPECT_TRUE(ads->bannerVisible("android-banner"));
}

// shouldInter brings the interstitial at 2 but not at 1 or when missing; shouldBanner brings the
// banner at 3 and 5 but not at 2 or when missing. The first to come appears 4 s after the ad SDK
// is up. If both are due, the banner follows 3 s after the interstitial, at 7 s.
TEST_F(Hub, DelayedLoadBringsInTheInterstitialAndTheBannerByTheirPreferences) {
    struct Case { int shouldInter, shouldBanner; double interAt, bannerAt; }; // -1: never
    const std::vector<Case> cases = {
        {-1, -1, -1, -1}, {2, 2, 4, -1}, {-1, 3, -1, 4}, {2, 3, 4, 7}, {1, 5, -1, 4},
    };
    for (const auto& c : cases) {
        launch();
        // Each case starts from empty preferences, filled in before the facade is made, so no
        // value carries over from the case before.
        engine::Prefs::use(nullptr);
        if (c.shouldInter >= 0) engine::Prefs::setInt("shouldInter", c.shouldInter);
        if (c.shouldBanner >= 0) engine::Prefs::setInt("shouldBanner", c.shouldBanner);
        ThirdParties& facade = ThirdParties::instance();
        frame();
        ads->completeInitialization();
        const double readyAt = now();
        double interAt = -1, bannerAt = -1;
        // Twelve seconds go well past the latest expected time of 7 s, so something that should
        // never appear has time to show up and fail the case.
        while (now() - readyAt < 12.0) {
            frame();
            if (interAt < 0 && facade.interstitial()) interAt = now() - readyAt;
            if (bannerAt < 0 && facade.banner()) bannerAt = now() - readyAt;
        }
        // Rounds to the nearest eighth of a second: a creation two frames late, at 4.03125 s,
        // still counts as 4. The -1 for "never" is passed through.
        const auto at = [](double t) { return t < 0 ? -1.0 : std::round(t * 8) / 8; }; // to a frame or two
        EXPECT_EQ(at(interAt), c.interAt) << c.shouldInter << "/" << c.shouldBanner;
        EXPECT_EQ(at(bannerAt), c.bannerAt) << c.shouldInter << "/" << c.shouldBanner;
    }
}

TEST_F(Hub, EventsCarryTheDayCountAndTheRemoteIdAndWaitForTheSdk) {
    TempDir dir;
    // Replaces the simulator from SetUp() with one that reads a file, before the facade is made
    // and starts using remote config.
    remoteConfig = &engine::SimulatedRemoteConfig::install({.file = dir / "remote.json", .manual = true});
    ThirdParties& facade = ThirdParties::instance();
    frame();
    engine::EventParams early{{"stage", 0}};
    // The app-events SDK is not up yet, so this call and the two after it are held back and sent
    // later in the order they were made.
    facade.logEvent("early", 0, &early);
    facade.logPurchaseEvent("early purchase", 1.5);
    facade.logEvent("early shared", 0);
    remoteConfig->fetch(); // nothing there: "remote_id" stays "default"
    appEvents->completeInitialization();
    EXPECT_EQ(eventNames(), (std::vector<std::string>{"fb_mobile_activate_app", "Launch", "early", "early purchase",
                                                      "early shared"}))
        << "what waited for the SDK goes once it is up, in order, after the launch";
    const auto& records = appEvents->journal().records();
    EXPECT_EQ(records[1]["parameters"], (nlohmann::json{{"retention", 0}, {"remote_id", "default"}}));
    EXPECT_EQ(records[2]["parameters"], (nlohmann::json{{"stage", 0}, {"retention", 0}, {"remote_id", "default"}}));
    // Purchases carry only the currency; the day count and the remote id are added to ordinary
    // events alone.
    EXPECT_EQ(records[3]["parameters"], (nlohmann::json{{"fb_currency", "USD"}}));
    EXPECT_FLOAT_EQ(records[3]["valueToSum"].get<float>(), 1.5f);
    EXPECT_EQ(std::get<int>(early.at("retention")), 0) << "the caller's map got the keys when it logged";

    engine::EventParams params{{"game", std::string("Other Game")}};
    facade.logEvent("CP Click", 7, &params);
    EXPECT_EQ(std::get<std::string>(params.at("remote_id")), "default") << "the caller's map keeps the keys";
    EXPECT_EQ(std::get<int>(params.at("retention")), 0);
    EXPECT_EQ(lastEvent()["parameters"], (nlohmann::json{{"game", "Other Game"}, {"retention", 0}, {"remote_id", "default"}}));
    // The 7 passed to logEvent does not turn up as the event's value; in this test only purchases
    // have a valueToSum.
    EXPECT_FALSE(lastEvent().contains("valueToSum"));

    // A fetched remote id is attached from then on; a failed fetch falls back to "default".
    writeFile(dir / "remote.json", R"({"Remote_ID": "spring"})");
    // The file spells its key "Remote_ID", while events carry the value as "remote_id".
    remoteConfig->fetch();
    facade.logEvent("after", 0);
    EXPECT_EQ(lastEvent()["parameters"]["remote_id"], "spring");
    // The failure is emitted directly while the file still says "spring", so "default" can only
    // come from the failed result.
    remoteConfig->fetchCompleted.emit(false, false, 500);
    facade.logEvent("failed", 0);
    EXPECT_EQ(lastEvent()["parameters"]["remote_id"], "default");

    facade.logPurchaseEvent("purchase", 0.99);
    EXPECT_EQ(lastEvent()["parameters"], (nlohmann::json{{"fb_currency", "USD"}}));
    EXPECT_FLOAT_EQ(lastEvent()["valueToSum"].get<float>(), 0.99f);
}

// Events logged before the failure are held and then dropped together under one line giving their
// number, here 2. The one logged after it is dropped without a line of its own, which is why
// exactly two lines are expected.
TEST_F(Hub, AFailedAppEventsInitialisationIsSaidAndDropsEveryEvent) {
    ThirdParties& facade = ThirdParties::instance();
    frame();
    engine::Log::setEnabled(true);
    // Capturing starts after the first frame, so lines logged during start-up are not counted.
    engine::LogCapture log;
    facade.logEvent("clear", 0);
    facade.logEvent("try", 0);
    appEvents->completeInitialization(false);
    facade.logEvent("try", 0);
    EXPECT_EQ(log.count("Init callback called but not initializeD? ???"), 1);
    EXPECT_EQ(log.count("2 app events logged before the app-events SDK started are dropped"), 1);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(eventNames().empty());
}

} // namespace
