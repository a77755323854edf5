/*
 * Checks that the sound and vibration choices are stored, applied and obeyed, and that the
 * settings panel ends in the state last asked for. The choices live in static flags that the
 * players consult on each call, with the stored copy read when a toggle first runs. The fixture
 * therefore resets both the store and the flags around each test. The panel tests interrupt its
 * open and close animations at chosen frames and watch the cover that blocks touches, the
 * callbacks and the final scale and alpha.
 */
#include "support/UiFixture.h"

#include "core/PrefKey.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "settings/ButtonSoundAttatcher.h"
#include "settings/ShowSetting.h"
#include "settings/ToggleSound.h"
#include "settings/ToggleVibration.h"

using namespace engine;

namespace {

struct SettingsFixture : UiFixture {
    SettingsFixture() {
        Prefs::use(nullptr); // a fresh, empty store
        ToggleSound::isOn = true;
        ToggleVibration::isOn = true;
        SoundEventPlayer::clearHistory();
        Haptics::resetCount();
    }
    // The flags outlive the fixture, so a test that ends with sound or vibration off would silence
    // whichever test runs next.
    ~SettingsFixture() override {
        ToggleSound::isOn = true;
        ToggleVibration::isOn = true;
    }
    Toggle& soundSwitch() {
        Image& track = box(*canvas, "Sound", {0, 0}, {176, 96});
        auto& toggle = track.gameObject().addComponent<Toggle>();
        auto& sound = track.gameObject().addComponent<ToggleSound>();
        // The switch and its ToggleSound share one object, so the reference held here stays good
        // for as long as the switch can call it.
        toggle.onValueChanged().bind([&sound](bool on) { sound.toggleSound(on); });
        return toggle;
    }
};

TEST_F(SettingsFixture, WithNothingStoredSoundIsOnAndASwitchOffSilencesTheNextClickAtOnce) {
    Toggle& toggle = soundSwitch();
    frames();
    EXPECT_TRUE(toggle.isOn());
    SoundEventPlayer::play("Click");
    EXPECT_EQ(SoundEventPlayer::playCount("Click"), 1);

    tap(screen({0, 0}));
    EXPECT_FALSE(ToggleSound::isOn);
    // The default of -1 tells a stored 0 from nothing stored.
    EXPECT_EQ(Prefs::getInt(PrefKey::sound, -1), 0);
    SoundEventPlayer::play("Click");
    // A silenced play is not counted, so a total still at 1 means the second click made no sound.
    EXPECT_EQ(SoundEventPlayer::playCount("Click"), 1);
}

TEST_F(SettingsFixture, StoredChoicesApplyWhenTheTogglesFirstRun) {
    Prefs::setInt(PrefKey::sound, 0);
    Prefs::setInt(PrefKey::vibration, 0);
    Toggle& toggle = soundSwitch();
    // No Toggle is added beside this one: it has to read its stored choice without a switch, and
    // the test calls toggleVibration directly.
    auto& vibration = RectTransform::create("Vibration", canvas).gameObject().addComponent<ToggleVibration>();
    EXPECT_TRUE(ToggleSound::isOn) << "on until a toggle runs";
    frames();
    EXPECT_FALSE(ToggleSound::isOn);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(ToggleVibration::isOn);
    Haptics::lightImpact();
    EXPECT_EQ(Haptics::lightImpactCount(), 0);
    vibration.toggleVibration(true);
    EXPECT_EQ(Prefs::getInt(PrefKey::vibration, -1), 1);
    Haptics::lightImpact();
    EXPECT_EQ(Haptics::lightImpactCount(), 1);
}

TEST_F(SettingsFixture, AnAdvertSilencesSoundUntilItClosesAndKeepsAChosenSilence) {
    // With sound chosen, the first play is silent and the second counts, giving 1. With silence
    // chosen, restoring the flag keeps it off and the count stays 0.
    for (bool chosen : {true, false}) {
        ToggleSound::isOn = chosen;
        const bool saved = ToggleSound::isOn; // what the advert tracker does around an advert
        ToggleSound::isOn = false;
        SoundEventPlayer::play("Coin");
        ToggleSound::isOn = saved;
        SoundEventPlayer::play("Coin");
        EXPECT_EQ(ToggleSound::isOn, chosen);
        EXPECT_EQ(SoundEventPlayer::playCount("Coin"), chosen ? 1 : 0) << "only after the advert, and only if chosen";
        SoundEventPlayer::clearHistory();
    }
}

TEST_F(SettingsFixture, ButtonsBelowTheAttacherClickWithSoundInactiveOnesToo) {
    auto& panel = RectTransform::create("Panel", canvas);
    Image& asleep = box(panel, "Asleep", {0, 0}, {200, 100});
    auto& sleeping = asleep.gameObject().addComponent<Button>();
    // Switched off before the attacher is added, so the attacher has to look through inactive
    // children as well to find it.
    asleep.gameObject().setActive(false);
    panel.gameObject().addComponent<ButtonSoundAttatcher>();
    Image& late = box(panel, "Late", {0, 300}, {200, 100});
    late.gameObject().addComponent<Button>();

    asleep.gameObject().setActive(true);
    tap(screen({0, 0}));
    EXPECT_EQ(SoundEventPlayer::playCount("Click"), 1);
    tap(screen({0, 300}));
    EXPECT_EQ(SoundEventPlayer::playCount("Click"), 1) << "added later: no sound";
    ToggleSound::isOn = false;
    // Clicks without a touch, so the sound switch is the only thing that can keep it quiet.
    sleeping.click();
    EXPECT_EQ(SoundEventPlayer::playCount("Click"), 1) << "the click obeys the switch";
}

TEST_F(SettingsFixture, OpeningAgainRestartsTheOpenAndCloseFiresAfterItsFade) {
    Image& bg = box(*canvas, "Dim", {0, 0}, {1080, 1920});
    auto& paper = RectTransform::create("Paper", canvas);
    Image& cover = box(*canvas, "Cover", {0, 0}, {1080, 1920});
    auto& panel = RectTransform::create("Settings", canvas).gameObject().addComponent<ShowSetting>(&bg, &paper, &cover);
    int shown = 0, closed = 0;
    panel._onShow.bind([&] { ++shown; });
    panel._onClose.bind([&] { ++closed; });

    panel.showSetting();
    // The show is reported within the call, before a frame runs, while the paper is still folded
    // flat at a y scale of 0.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(paper.localScale(), glm::vec3(1.0f, 0.0f, 1.0f));
    frames(19);
    EXPECT_FALSE(cover.raycastTarget()) << "open: touches reach the panel";
    panel.showSetting();
    frames(3);
    panel.closeSetting();
    EXPECT_TRUE(cover.raycastTarget()) << "blocks at once";
    // 0.05 s and 0.25 s make 0.3 s, or 18 frames: after 17 the close is still running, and after
    // 19 it has been reported.
    frames(17);
    EXPECT_EQ(closed, 0) << "the fade waits 0.05 s and lasts 0.25 s";
    frames(2);
    EXPECT_EQ(closed, 1);
    // The paper is read only now, 24 frames or 0.4 s after the close was asked for.
    frames(5);
    EXPECT_NEAR(paper.localScale().y, 0.0f, 1e-4f);
    EXPECT_EQ(bg.alpha(), 0.0f);
}

TEST_F(SettingsFixture, AQuickOpenAndCloseEndsAsTheLastActionAsked) {
    Image& bg = box(*canvas, "Dim", {0, 0}, {1080, 1920});
    auto& paper = RectTransform::create("Paper", canvas);
    Image& cover = box(*canvas, "Cover", {0, 0}, {1080, 1920});
    auto& panel = RectTransform::create("Settings", canvas).gameObject().addComponent<ShowSetting>(&bg, &paper, &cover);
    int closed = 0;
    panel._onClose.bind([&] { ++closed; });

    // A close during the open's animation: closed, and the open's end does not unblock the cover.
    panel.showSetting();
    // 6 frames are 0.1 s, partway through the open. The 40 after the close, about 0.67 s, are
    // enough for either animation to finish.
    frames(6);
    panel.closeSetting();
    frames(40);
    EXPECT_NEAR(paper.localScale().y, 0.0f, 1e-4f);
    EXPECT_EQ(bg.alpha(), 0.0f);
    EXPECT_TRUE(cover.raycastTarget()) << "the closed panel's cover still blocks";
    EXPECT_EQ(closed, 1);

    // An open during the close's animation: open, and the killed close never fires.
    panel.showSetting();
    frames(40);
    panel.closeSetting();
    frames(6);
    panel.showSetting();
    frames(40);
    EXPECT_NEAR(paper.localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(bg.alpha(), ShowSetting::BG_ALPHA, 1e-4f);
    EXPECT_FALSE(cover.raycastTarget());
    EXPECT_EQ(closed, 1);
}

TEST_F(SettingsFixture, APanelRemovedMidAnimationLeavesItsPiecesSafe) {
    // The dimming and the paper are other objects: their tweens outlive the panel's component.
    Image& bg = box(*canvas, "Dim", {0, 0}, {1080, 1920});
    auto& paper = RectTransform::create("Paper", canvas);
    Image& cover = box(*canvas, "Cover", {0, 0}, {1080, 1920});
    GameObject& holder = RectTransform::create("Settings", canvas).gameObject();
    auto& panel = holder.addComponent<ShowSetting>(&bg, &paper, &cover);
    int closed = 0;
    panel._onClose.bind([&] { ++closed; });
    panel.showSetting();
    frames(2);
    panel.closeSetting();
    // Destroyed with the close just begun, so the tweens on the dimming and the paper still have
    // frames to run without their panel.
    GameObject::destroy(holder);
    // Half a second is well past the 0.3 s a close takes to report, so a callback that survived
    // the panel would have raised the count.
    frames(30);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(cover.raycastTarget()) << "the open's completion did not reach the removed panel";
}

} // namespace
