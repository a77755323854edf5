/*
 * Checks that a finger put down outside the UI reports a tap and plays a sound, while one on a
 * button does neither. The fixture counts the reports through _onTap, and nothing is heard until a
 * test calls enableTapToStart.
 */
#include "support/UiFixture.h"

#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/TapToStart.h"

using namespace engine;

namespace {

struct TapFixture : UiFixture {
    TapToStart* title = nullptr;
    int taps = 0;
    TapFixture() {
        title = &GameObject::create("Title").addComponent<TapToStart>();
        title->_onTap.bind([this] { ++taps; });
        box(*canvas, "SettingsButton", {0, 600}, {200, 200}).gameObject().addComponent<Button>();
        // The play history and the sound switch are static and outlast a test, so both are reset
        // for the counts to start at 0.
        SoundEventPlayer::clearHistory();
        SoundEventPlayer::enabled = true;
    }
};

TEST_F(TapFixture, AFingerDownOffTheUiStartsPlayWithASwoop) {
    title->enableTapToStart();
    tap(screen({0, -300}));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(SoundEventPlayer::playCount("Swoop"), 1);
}

TEST_F(TapFixture, AFingerDownOnAButtonDoesNothing) {
    title->enableTapToStart();
    tap(screen({0, 600}));
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(SoundEventPlayer::playCount("Swoop"), 0);
}

// Each registration reports the same tap once: two enables take the count from 0 to 2, one disable
// leaves a single report for 3, and the next leaves none.
TEST_F(TapFixture, EachEnableIsOneMoreRegistrationAndEachDisableRemovesOne) {
    title->enableTapToStart();
    title->enableTapToStart();
    tap(screen({0, -300}));
    EXPECT_EQ(taps, 2);
    title->disableTapToStart();
    tap(screen({0, -300}));
    EXPECT_EQ(taps, 3);
    title->disableTapToStart();
    title->disableTapToStart(); // one too many is harmless
    tap(screen({0, -300}));
    EXPECT_EQ(taps, 3);
}

} // namespace
