// The simulated adverts as the player sees them: the full-screen cover with its countdown and
// close button, and the banner strip at the bottom centre.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/sdk/SimulatedAdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// These tests drive the ad simulator and then look at the objects SimulatedAdScreen has built for
// it. The screen follows the simulator's state from frame to frame, so a frame must pass after
// each change before the cover or banner is inspected. Both are built on first need and afterwards
// only switched active or inactive.
TEST(SimulatedAdScreen, CoversTheScreenWhileAnAdvertShowsAndItsCloseButtonClosesIt) {
    Application app;
    Font::addSearchPath(std::string(POURTIDE_ASSETS_DIR) + "/fonts");
    auto& ads = SimulatedAdMediation::install({.rewardedSeconds = 2.0, .manual = false});
    std::vector<std::string> events;
    ads.rewarded.hidden.subscribe([&](const std::string& unit) { events.push_back("hidden:" + unit); });
    ads.rewarded.clicked.subscribe([&](const std::string& unit) { events.push_back("clicked:" + unit); });
    SimulatedAdScreen& screen = SimulatedAdScreen::add();
    // A second add returns the existing screen, so there are not two covers for one advert.
    EXPECT_EQ(&SimulatedAdScreen::add(), &screen);
    EXPECT_TRUE(screen.gameObject().isPersistent());
    app.frame(1.0 / 60.0);
    EXPECT_EQ(screen.cover(), nullptr) << "nothing is built before it is needed";

    ads.makeReady(AdKind::Rewarded, "rw");
    ads.showRewardedAd("rw");
    app.frame(1.0 / 60.0);
    ASSERT_NE(screen.cover(), nullptr);
    EXPECT_TRUE(screen.cover()->activeInHierarchy());
    // The text components are collected once and read again after the countdown, which works
    // because the cover changes their strings in place instead of rebuilding them.
    const auto texts = screen.cover()->getComponentsInChildren<Text>();
    const auto shows = [&](const std::string& text) {
        for (const Text* t : texts)
            if (t->text() == text) return true;
        return false;
    };
    EXPECT_TRUE(shows("Rewarded advert"));
    // At most one frame of the 2 s has passed, and the label still reads 2; cutting 1.98 down to a
    // whole number would show 1.
    EXPECT_TRUE(shows("Reward in 2 s"));
    // 120 frames of 1/60 s are the whole 2 s countdown.
    for (int i = 0; i < 120; ++i) app.frame(1.0 / 60.0);
    EXPECT_TRUE(shows("Reward granted"));

    screen.closeButton()->click();
    // The press closes the advert within the call and must not also count as a click on it, which
    // would add a "clicked" entry.
    EXPECT_EQ(events, std::vector<std::string>{"hidden:rw"});
    app.frame(1.0 / 60.0);
    EXPECT_FALSE(screen.cover()->activeInHierarchy());
}

TEST(SimulatedAdScreen, TheBannerSitsAtTheBottomCentreWhileLoadedAndShown) {
    Application app;
    Font::addSearchPath(std::string(POURTIDE_ASSETS_DIR) + "/fonts");
    auto& ads = SimulatedAdMediation::install({.manual = true});
    SimulatedAdScreen& screen = SimulatedAdScreen::add();
    ads.createBanner("b", BannerPosition::BottomCenter);
    ads.showBanner("b");
    app.frame(1.0 / 60.0);
    // The banner has been asked for but not loaded, and in manual mode it stays so until
    // makeReady, so nothing is built yet.
    EXPECT_EQ(screen.banner(), nullptr);
    ads.makeReady(AdKind::Banner, "b");
    app.frame(1.0 / 60.0);
    ASSERT_NE(screen.banner(), nullptr);
    auto& rect = static_cast<RectTransform&>(screen.banner()->transform());
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.5f, 0.0f));
    // With the anchor on the bottom edge, the centre is raised by half the height: a strip 50
    // units high would sit at y = 25.
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f, rect.size().y * 0.5f)) << "its lower edge on the screen's";
    EXPECT_TRUE(screen.banner()->activeInHierarchy());
    ads.hideBanner("b");
    app.frame(1.0 / 60.0);
    EXPECT_FALSE(screen.banner()->activeInHierarchy());
}

} // namespace
