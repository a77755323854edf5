// The simulated ad-mediation SDK: loads answer on the frame clock with the configured fill and
// failure, full-screen adverts count down in real time, the banner sits at the bottom centre.
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/sdk/SimulatedAdMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each test installs a simulator with its own options, steps the application by whole frames and
// compares the notifications received with an expected list. The fixture's listeners turn every
// subscribed notification into a string such as "loaded:inter" or "loadFailed:r:204", so one
// comparison checks kind, unit, code and order together. Options set the delays, rates and
// countdowns, and manual mode hands those decisions to calls made by the test. Time moves only
// through seconds(), so a check placed one frame before a deadline and another placed on it pin
// the moment exactly.
constexpr double dt = 1.0 / 64.0; // exact in binary, so seconds add up exactly

struct AdsFixture : ::testing::Test {
    Application app;
    std::vector<std::string> events;

    // Installs a simulator and attaches the recorders to it. A test may install again, and has to
    // subscribe through this method each time, because the listeners belong to the instance they
    // were attached to.
    SimulatedAdMediation& install(SimulatedAdsOptions options) {
        auto& sim = SimulatedAdMediation::install(options);
        auto record = [this](const char* what) {
            // The inner lambda keeps the bare pointer, so the name must be a string literal or
            // something else that outlives the subscription.
            return [this, what](const std::string& unit) { events.push_back(std::string(what) + ":" + unit); };
        };
        auto recordCode = [this](const char* what) {
            return [this, what](const std::string& unit, int code) {
                events.push_back(std::string(what) + ":" + unit + ":" + std::to_string(code));
            };
        };
        // A braced list needs one element type, so the rewarded notifications are cast to the base
        // they share with the interstitial ones.
        for (auto* kind : {&sim.interstitial, static_cast<FullscreenAdNotifications*>(&sim.rewarded)}) {
            kind->loaded.subscribe(record("loaded"));
            kind->loadFailed.subscribe(recordCode("loadFailed"));
            kind->displayed.subscribe(record("displayed"));
            kind->failedToDisplay.subscribe(recordCode("failedToDisplay"));
            kind->hidden.subscribe(record("hidden"));
        }
        sim.rewarded.receivedReward.subscribe(
            [this](const std::string& unit, const AdReward& r) { events.push_back("reward:" + unit + ":" + r.label); });
        // The banner's events carry their own prefix, so they can't be mistaken for those of a
        // full-screen advert with the same unit name.
        sim.banner.loaded.subscribe(record("bannerLoaded"));
        sim.banner.loadFailed.subscribe(recordCode("bannerLoadFailed"));
        return sim;
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest whole frame: 0.5 s gives 32 frames and 0.5 - dt gives
        // 31.
        for (int i = 0, n = static_cast<int>(s / dt + 0.5); i < n; ++i) app.frame(dt);
    }
};

TEST_F(AdsFixture, InitialisationAndLoadsAnswerAfterTheirDelaysInRealTime) {
    auto& sim = install({.initDelay = 0.5, .loadDelay = 2.0});
    int initialised = 0;
    // A notification without consent would add 100, so a total of 1 proves both a single call and
    // that the consent given earlier was passed on.
    sim.sdkInitialized.subscribe([&](const AdSdkConfiguration& c) { initialised += c.consentGranted ? 1 : 100; });
    sim.setHasUserConsent(true);
    sim.initializeSdk();
    Time::setTimeScale(0.0f); // a paused game does not hold the network up
    seconds(0.5 - dt);
    EXPECT_EQ(initialised, 0);
    seconds(dt);
    EXPECT_EQ(initialised, 1);

    sim.loadInterstitial("inter");
    EXPECT_EQ(sim.state(AdKind::Interstitial, "inter"), SimulatedAdState::Loading);
    sim.loadInterstitial("inter"); // one in flight per unit
    seconds(2.0 - dt);
    EXPECT_TRUE(events.empty());
    seconds(dt);
    EXPECT_EQ(events, std::vector<std::string>{"loaded:inter"});
    EXPECT_TRUE(sim.isInterstitialReady("inter"));
    // The count covers requests, including the second one that was folded into the load already
    // running, while only one answer arrived.
    EXPECT_EQ(sim.loadCount(AdKind::Interstitial, "inter"), 2);
}

TEST_F(AdsFixture, LoadsFailWithTheConfiguredRatesAndForAnEmptyUnit) {
    struct Case { float fill, failure; const char* unit; std::string expected; };
    // Rates of exactly 0 or 1 make each outcome certain. A failure rate of 1 wins even with full
    // fill, and an empty unit is refused whatever the rates; its missing name leaves two colons
    // side by side in the expected text.
    const std::vector<Case> cases = {
        {0.0f, 0.0f, "r", "loadFailed:r:204"},
        {1.0f, 1.0f, "r", "loadFailed:r:-1000"},
        {1.0f, 0.0f, "", "loadFailed::-5001"},
        {1.0f, 0.0f, "r", "loaded:r"},
    };
    for (const auto& c : cases) {
        events.clear();
        auto& sim = install({.loadDelay = 0.0, .fillRate = c.fill, .failureRate = c.failure});
        sim.loadRewardedAd(c.unit);
        // With no load delay, a single frame is enough for the answer to arrive.
        seconds(dt);
        EXPECT_EQ(events, std::vector<std::string>{c.expected}) << c.fill << " " << c.failure << " '" << c.unit << "'";
        EXPECT_EQ(sim.isRewardedAdReady(c.unit), c.expected.starts_with("loaded"));
    }
}

TEST_F(AdsFixture, ARewardedAdvertGrantsItsRewardWhenWatchedToTheEndNotWhenClosedEarly) {
    auto& sim = install({.rewardedSeconds = 3.0, .manual = false});
    sim.makeReady(AdKind::Rewarded, "rw");
    // makeReady reports "loaded" like a real load, so the list is cleared to leave only what
    // showing the advert produces.
    events.clear();
    sim.showRewardedAd("rw");
    EXPECT_TRUE(events.empty()) << "notifications never arrive inside the call";
    seconds(dt);
    EXPECT_EQ(events, std::vector<std::string>{"displayed:rw"});
    ASSERT_TRUE(sim.showing());
    EXPECT_EQ(sim.showing()->kind, AdKind::Rewarded);
    seconds(1.0);
    // Unlike showing, closing reports "hidden" at once, with no frame in between. Only about 1 s
    // of the 3 s has been watched, so no reward comes before it.
    sim.close();
    EXPECT_EQ(events, (std::vector<std::string>{"displayed:rw", "hidden:rw"}));
    EXPECT_FALSE(sim.isRewardedAdReady("rw")) << "a shown advert is spent";

    events.clear();
    sim.makeReady(AdKind::Rewarded, "rw");
    sim.showRewardedAd("rw");
    // This is 191 frames, one short of the 192 that make 3 s; the next frame brings the reward.
    // The countdown therefore runs from the show call, not from the "displayed" notification a
    // frame later.
    seconds(3.0 - dt);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:rw", "displayed:rw"}));
    seconds(dt);
    EXPECT_EQ(events.back(), "reward:rw:coins");
    seconds(5.0);
    EXPECT_TRUE(sim.showing()) << "it waits for the player to close it";
    sim.close();
    EXPECT_EQ(events.back(), "hidden:rw");
}

TEST_F(AdsFixture, ShowingWithNothingReadyOrOverAnotherAdvertFailsToDisplay) {
    auto& sim = install({.interstitialSeconds = 1.0, .autoClose = true, .manual = false});
    sim.showInterstitial("i");
    seconds(dt);
    EXPECT_EQ(events, std::vector<std::string>{"failedToDisplay:i:-24"});

    sim.makeReady(AdKind::Interstitial, "i");
    sim.makeReady(AdKind::Rewarded, "r");
    // Both requests are made before a frame has passed, and the first already holds the screen, so
    // the second is refused with -23 rather than the -24 given when nothing is ready.
    sim.showInterstitial("i");
    sim.showRewardedAd("r");
    seconds(dt);
    EXPECT_EQ(events.back(), "failedToDisplay:r:-23");
    EXPECT_TRUE(sim.isRewardedAdReady("r")) << "the refused advert is still there";
    seconds(1.0);
    EXPECT_EQ(events.back(), "hidden:i") << "autoClose ends it with its countdown";

    // The forced failure is used up by the next show. It spends the advert, unlike the refusal
    // above, which left it ready.
    sim.failNextDisplay(-5);
    sim.showRewardedAd("r");
    seconds(dt);
    EXPECT_EQ(events.back(), "failedToDisplay:r:-5");
    EXPECT_FALSE(sim.isRewardedAdReady("r"));
}

TEST_F(AdsFixture, ManualModeWaitsForTheTestsWord) {
    auto& sim = install({.initDelay = 0.0, .loadDelay = 0.0, .rewardedSeconds = 0.5, .manual = true});
    sim.initializeSdk();
    sim.loadRewardedAd("r");
    // The delays are zero, yet ten seconds bring neither the initialisation nor the load, because
    // manual mode waits for an explicit call.
    seconds(10.0);
    EXPECT_FALSE(sim.isInitialized());
    EXPECT_TRUE(events.empty());
    sim.failLoad(AdKind::Rewarded, "r", 7);
    sim.makeReady(AdKind::Rewarded, "r");
    sim.showRewardedAd("r");
    // The wait is twice the 0.5 s countdown, and still the reward comes only from grantReward. The
    // second grant is ignored, so the list holds a single reward.
    seconds(1.0);
    sim.grantReward();
    sim.grantReward();
    sim.close();
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed:r:7", "loaded:r", "displayed:r", "reward:r:coins", "hidden:r"}));
}

TEST_F(AdsFixture, TheBannerShowsAtTheBottomCentreOnceLoadedAndShown) {
    auto& sim = install({.loadDelay = 1.0});
    // Creating the banner already starts its load, with no separate request. showBanner only
    // records the wish to see it, so it stays invisible until the load finishes a second later.
    sim.createBanner("b", BannerPosition::BottomCenter);
    sim.showBanner("b");
    EXPECT_FALSE(sim.bannerVisible("b"));
    seconds(1.0);
    EXPECT_EQ(events, std::vector<std::string>{"bannerLoaded:b"});
    EXPECT_TRUE(sim.bannerVisible("b"));
    EXPECT_EQ(sim.bannerPosition("b"), BannerPosition::BottomCenter);
    sim.hideBanner("b");
    EXPECT_FALSE(sim.bannerVisible("b"));
    sim.createBanner("b", BannerPosition::BottomCenter); // re-creating loads afresh
    EXPECT_EQ(sim.state(AdKind::Banner, "b"), SimulatedAdState::Loading);
    EXPECT_EQ(sim.loadCount(AdKind::Banner, "b"), 2);
}

} // namespace
