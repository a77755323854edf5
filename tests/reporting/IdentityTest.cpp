// Device identity, install referrer and the reporting singleton.
#include "ReportingFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Md5.h"

#include <gmock/gmock.h>

#include <regex>

using namespace Brisklane;

namespace {

using Identity = ReportingFixture;

// The digest input is the device id followed directly by the Unix seconds. The fixture's fixed
// clock stands at 2024-01-31 10:00 UTC, so the input ends in 1706695200, and the expected value
// can be computed before the id is first asked for.
TEST_F(Identity, CustomUserIdIsMadeOnceFromTheDeviceIdAndTheTimeAndKeptAcrossLaunches) {
    launch();
    const std::string expected = engine::md5Hex(engine::DeviceIdentity::deviceUniqueId() +
                                                std::to_string(engine::Clock::nowUtc().unixSeconds()));
    const std::string cuid = EveryDay::CustomUserID();
    EXPECT_EQ(cuid, expected);
    EXPECT_TRUE(std::regex_match(cuid, std::regex("[0-9a-f]{32}"))) << cuid;
    EXPECT_EQ(everyDay().identifier->CustomUser(), cuid);

    // Another day, and the device id changed: the installation keeps its id.
    engine::Clock::setFixedUtc(engine::DateTime::utc(2024, 3, 1, 8, 0, 0));
    // Both inputs of the digest now differ from the first launch, so an id computed afresh could
    // not equal the old one. The launch below reopens the same preferences file, which is how the
    // first id can still come back.
    writeFile(dir / "machine-id", "00000000000000000000000000000001\n");
    engine::DeviceIdentity::setSources({{dir / "machine-id"}, dir.path(), {}});
    launch();
    EXPECT_EQ(EveryDay::CustomUserID(), cuid);
}

TEST_F(Identity, TrackingIsEnabledOnlyWhileTheStoredFlagIsOne) {
    launch();
    Identifier& identifier = *everyDay().identifier;
    EXPECT_TRUE(identifier.TrackingEnabled()) << "absent reads as enabled";
    // Exactly 1 counts as enabled. The cases 2 and -1 rule out a plain test for non-zero or for
    // positive values.
    for (auto [stored, enabled] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        engine::Prefs::setInt(Identifier::trackingEnabled, stored);
        EXPECT_EQ(identifier.TrackingEnabled(), enabled) << stored;
    }
    frame(); // desktop: no advertising id, tracking stored as disabled, ready at once
    EXPECT_TRUE(identifier.IsIdentifierReady());
    EXPECT_EQ(identifier.ForAdvertising(), "");
    // The loop left -1 stored and the fallback here is -5, so reading 0 proves that the frame
    // itself wrote the flag.
    EXPECT_EQ(engine::Prefs::getInt(Identifier::trackingEnabled, -5), 0);
}

TEST_F(Identity, AStoredNetworkMakesTheReferrerReadyAtOnceAndIsNeverSearchedAgain) {
    launch();
    // This has to be stored before everyDay() makes the singleton below, so that the referrer
    // finds the network already there when it starts.
    engine::Prefs::setInt(Referrer::referrer, static_cast<int>(Network::Facebook));
    engine::LogCapture log;
    Referrer& referrer = *everyDay().referrer;
    frame();
    EXPECT_TRUE(referrer.IsReferrerReady());
    EXPECT_EQ(log.count("No refer"), 1);
    // The SDK comes up and 35 seconds pass, beyond the 30 second search limit, so a search that
    // was merely delayed would show up as a pending request.
    appEvents->completeInitialization();
    seconds(35.0);
    EXPECT_EQ(appEvents->pendingAppLinkRequests(), 0);
    EXPECT_FALSE(referrer.ReferrerContent.has_value());
}

TEST_F(Identity, TheReferrerAsksOnceTheAppEventsSdkIsUpOrGivesUpAfterThirtySeconds) {
    // A negative time means the SDK never comes up. 29.5 and 30.5 lie on either side of the last
    // check.
    for (double initialisedAt : {-1.0, 0.0, 4.5, 29.5, 30.5}) {
        launch();
        Referrer& referrer = *everyDay().referrer;
        const bool asks = initialisedAt >= 0.0 && initialisedAt < 30.0;
        // An SDK up at 4.5 s is noticed by the check at 5 s. One up at 29.5 s is noticed at 30 s,
        // the moment of giving up, and must still ask. For 30.5 s the wait ends at 30 s without
        // asking.
        const double readyBy = asks ? std::ceil(initialisedAt) : 30.0; // checks at 0, 1, ..., 30 s
        while (engine::Time::realtimeSinceStartup() < 40.0) {
            if (initialisedAt >= 0.0 && engine::Time::realtimeSinceStartup() >= initialisedAt && !appEvents->isInitialized())
                appEvents->completeInitialization();
            frame();
            const double t = engine::Time::realtimeSinceStartup();
            if (t < readyBy) {
                ASSERT_FALSE(referrer.IsReferrerReady()) << initialisedAt << " at " << t;
            }
            // Two frames of slack, 2/64 s, are left after the expected moment, and nothing is
            // asserted in between.
            if (t >= readyBy + 2 * dt) {
                ASSERT_TRUE(referrer.IsReferrerReady()) << initialisedAt << " at " << t;
            }
        }
        EXPECT_EQ(appEvents->pendingAppLinkRequests(), asks ? 1 : 0) << initialisedAt;
        EXPECT_FALSE(referrer.AlreadyHasReferrer()) << "searching stores nothing by itself";
    }
}

TEST_F(Identity, ALinkWithATargetStoresFacebookEvenAfterTheReferrerWasReady) {
    launch();
    Referrer& referrer = *everyDay().referrer;
    appEvents->completeInitialization();
    frame();
    ASSERT_TRUE(referrer.IsReferrerReady());
    // An answer with an empty target stores nothing, so the callback below starts from a referrer
    // that is ready but still unknown.
    appEvents->answerAppLinks({"", "no link"});
    EXPECT_FALSE(referrer.AlreadyHasReferrer());
    referrer.FetchAppLinkCallback({"https://example.test/promo", {}});
    EXPECT_EQ(referrer.Network(), Network::Facebook);
    // The literal 1 pins the number kept in the preferences. Renumbering the enum would change
    // what existing files mean.
    EXPECT_EQ(engine::Prefs::getInt(Referrer::referrer), 1);
    EXPECT_EQ(referrer.ReferrerContent, "https://example.test/promo");
    EXPECT_EQ(lowerCaseName(Network::Facebook), "facebook");
}

TEST_F(Identity, TheSingletonIsFoundOrMadeOnceAndSaysWhenThereAreSeveral) {
    launch();
    EveryDay& made = EveryDay::Instance();
    EXPECT_EQ(&EveryDay::Instance(), &made);
    EXPECT_EQ(made.gameObject().name(), "EveryDay");
    EXPECT_TRUE(made.gameObject().isPersistent());
    EXPECT_EQ(made.getComponent<Accessor>(), made.accessor);

    // Both components are added before Instance() is first called in this launch, so it has to
    // find one instead of making its own object.
    launch();
    auto& first = engine::GameObject::create("A").addComponent<EveryDay>();
    engine::GameObject::create("B").addComponent<EveryDay>();
    engine::LogCapture log;
    EXPECT_EQ(&EveryDay::Instance(), &first);
    EXPECT_EQ(log.count("There is more than one EveryDay in the scene."), 1);
    EXPECT_EQ(engine::GameObject::find("EveryDay"), nullptr);
}

} // namespace
