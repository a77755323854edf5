// The three ad-unit wrappers on the fixed-frame clock: the interstitial interval, the reload
// cycle after every kind of failure, and reward delivery.
#include "MonetisationFixture.h"

#include "monetisation/MaxBanner.h"
#include "monetisation/MaxInterstitial.h"
#include "monetisation/MaxRewarded.h"

using engine::AdKind;

namespace {

using AdWrappers = MonetisationFixture;

// The interval runs from construction, from the interstitial's own closing and from a rewarded
// advert's closing. The comparison is strict, so exactly 45.0 s is too early and one frame of 1/64
// s later is enough.
TEST_F(AdWrappers, AnInterstitialShowsOnlyStrictlyMoreThanTheIntervalAfterItsLastRestart) {
    // Time passes before construction so that the two starting points differ: the first request
    // below comes 54 s into the run but only 44 s after construction, and must be refused.
    seconds(10.0);
    MaxInterstitial inter("inter");
    EXPECT_EQ(ads->loadCount(AdKind::Interstitial, "inter"), 1) << "loads at construction";
    ads->makeReady(AdKind::Interstitial, "inter");
    seconds(44.0);
    inter.showInterstitial(45.0f);
    seconds(1.0);
    inter.showInterstitial(45.0f); // 45.0 exactly: not yet
    EXPECT_FALSE(ads->showing());
    frame();
    inter.showInterstitial(45.0f);
    ASSERT_TRUE(ads->showing());
    frame();
    ads->close(); // closing restarts the interval and asks for the next advert at once
    EXPECT_EQ(ads->state(AdKind::Interstitial, "inter"), engine::SimulatedAdState::Loading);
    ads->makeReady(AdKind::Interstitial, "inter");
    seconds(45.0);
    inter.showInterstitial(45.0f);
    EXPECT_FALSE(ads->showing());

    // A closed rewarded advert restarts it too.
    seconds(1.0);
    // By now 46 s have passed since the interstitial closed, so it could show. The rewarded advert
    // is shown straight through the SDK, without a MaxRewarded, so the restart has to come from
    // MaxInterstitial hearing the close itself.
    ads->makeReady(AdKind::Rewarded, "rw");
    ads->showRewardedAd("rw");
    frame();
    ads->close();
    seconds(30.0);
    inter.showInterstitial(45.0f);
    EXPECT_FALSE(ads->showing());
    seconds(15.0 + dt);
    inter.showInterstitial(45.0f);
    EXPECT_TRUE(ads->showing());
}

// Three rounds with the same delay show that the wait does not grow and that the retries do not
// stop. Each round counts loads before the failure, one frame before the reload is due, and when
// it is due.
TEST_F(AdWrappers, EveryFailureSchedulesOneReloadAtItsFixedDelayWithoutLimit) {
    MaxInterstitial inter("inter");
    MaxRewarded rewarded("rw");
    MaxBanner banner("banner");
    struct Case {
        const char* what;
        AdKind kind;
        const char* unit;
        std::function<void()> fail;
        double delay;
    };
    const std::vector<Case> cases = {
        {"interstitial load", AdKind::Interstitial, "inter", [&] { ads->failLoad(AdKind::Interstitial, "inter"); }, 1.5},
        {"rewarded load", AdKind::Rewarded, "rw", [&] { ads->failLoad(AdKind::Rewarded, "rw"); }, 1.5},
        {"banner load", AdKind::Banner, "banner", [&] { ads->failLoad(AdKind::Banner, "banner"); }, 1.5},
        {"interstitial display", AdKind::Interstitial, "inter",
         [&] { ads->interstitial.failedToDisplay.emit("inter", -1); }, 0.0},
        {"rewarded display", AdKind::Rewarded, "rw", [&] { ads->rewarded.failedToDisplay.emit("rw", -1); }, 0.5},
    };
    engine::LogCapture log;
    engine::Log::setEnabled(true);
    for (const auto& c : cases) {
        for (int round = 0; round < 3; ++round) {
            const int loads = ads->loadCount(c.kind, c.unit);
            c.fail();
            // A zero delay means the reload is asked for inside the failure event itself, so no
            // frame is run before the count is checked.
            if (c.delay > 0.0) {
                seconds(c.delay - dt);
                EXPECT_EQ(ads->loadCount(c.kind, c.unit), loads) << c.what << " round " << round;
                frame();
            }
            EXPECT_EQ(ads->loadCount(c.kind, c.unit), loads + 1) << c.what << " round " << round;
            ads->failLoad(c.kind, c.unit, 0); // back to nothing in flight; its reload is the next round's
            // Lets the reload from that second failure go out, so the next round starts with a
            // load in flight and a settled count.
            seconds(1.5);
        }
    }
    // A lower bound, because each of the three banner rounds fails the load twice: once as the
    // case and once to tidy up.
    EXPECT_GE(log.count("banner faileD?"), 3);
}

TEST_F(AdWrappers, TheBannerIsCreatedAtTheBottomCentreAndShownOnEveryLoad) {
    MaxBanner banner("banner");
    EXPECT_EQ(ads->bannerPosition("banner"), engine::BannerPosition::BottomCenter);
    ads->makeReady(AdKind::Banner, "banner");
    EXPECT_TRUE(ads->bannerVisible("banner"));
    // Hiding lasts only until the next load, which shows the banner again.
    banner.hideBanner();
    EXPECT_FALSE(ads->bannerVisible("banner"));
    ads->makeReady(AdKind::Banner, "banner");
    EXPECT_TRUE(ads->bannerVisible("banner"));
}

// The callback and the hook are kept in separate slots, so storing one leaves the other in place.
// A reward runs the callback first, then the hook, and empties both.
TEST_F(AdWrappers, RewardsGoToTheStoredCallbackThenTheStoredHookAndOnlyOnce) {
    MaxRewarded rewarded("rw");
    std::vector<std::string> order;
    rewarded.showRewarded([&] { order.push_back("dropped"); }); // nothing ready: dropped
    ads->grantReward();
    ads->rewarded.receivedReward.emit("rw", {});
    EXPECT_TRUE(order.empty());

    ads->makeReady(AdKind::Rewarded, "rw");
    rewarded.showRewarded([&] { order.push_back("first"); });
    frame();
    ads->close(); // closed early: the callback waits for the next reward
    EXPECT_TRUE(order.empty());

    engine::EventHook<> hook;
    hook.addListener([&] { order.push_back("hook"); });
    ads->makeReady(AdKind::Rewarded, "rw");
    // "first" is still stored from the advert closed early, so this one reward settles both
    // requests.
    rewarded.showRewarded(hook);
    frame();
    ads->grantReward();
    ads->close();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "hook"}));
    ads->rewarded.receivedReward.emit("rw", {});
    EXPECT_EQ(order.size(), 2u) << "both were cleared";

    ads->makeReady(AdKind::Rewarded, "rw");
    rewarded.showRewarded([&] { order.push_back("replaced"); });
    frame();
    ads->close();
    ads->makeReady(AdKind::Rewarded, "rw");
    // A new callback takes the place of one still waiting. The list grows only from 2 to 3, so
    // "replaced" never ran.
    rewarded.showRewarded([&] { order.push_back("second"); });
    frame();
    ads->grantReward();
    EXPECT_EQ(order.back(), "second");
    EXPECT_EQ(order.size(), 3u);
}

} // namespace
