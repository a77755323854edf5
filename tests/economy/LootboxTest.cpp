// The lootbox screen: the bar's growth and its saving, the box opening, the two ways out and
// their adverts, the build-up sound and the finger that silences it, the stick reward.
#include "EconomyFixture.h"

#include "core/PrefKey.h"
#include "economy/COVERME.h"
#include "economy/LootboxProgress.h"
#include "economy/LootboxSFX.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fluid/Stirrer.h"
#include "fluid/StirrerData.h"

using engine::AdKind;
using engine::GameObject;

namespace {

// The tests build the lootbox screen by hand, open it and then move time on while reading labels,
// objects, sound, adverts and preferences. The stored fill is the state that links runs: it is set
// before the screen is built, and each fill adds 20 to it. Below 100 the screen offers a tap that
// leads to the next stage; at 100 the build-up sound, the flash and the new stick follow on a
// fixed timeline. The order is always build, open, then time, because the screen must be fully
// wired before it becomes active.
std::shared_ptr<engine::AudioClip> clip(const char* name, double seconds) {
    return std::make_shared<engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.1f));
}

// The pointers refer to objects in the scene and are set by build(). A second build() in the same
// test points them at the new screen, which the restart and out-of-range tests rely on.
struct Lootbox : EconomyFixture {
    GameObject* screen = nullptr;
    LootboxProgress* progress = nullptr;
    LootboxSFX* sfx = nullptr;
    COVERME* coverme = nullptr;
    Stirrer* stirrer = nullptr;
    engine::Text* fillLabel = nullptr;
    engine::Text* noThanks = nullptr;
    engine::Image* bar = nullptr;
    engine::Image* claimButton = nullptr;
    GameObject* box = nullptr;
    GameObject* preview = nullptr;
    GameObject* spin = nullptr;
    GameObject* bgLight = nullptr;
    int covered = 0;

    void SetUp() override {
        EconomyFixture::SetUp();
        // A fixed seed makes the random draws the same on each run of the test.
        engine::Random::seed(3);
    }

    engine::RectTransform& ui(const char* name, engine::Transform& parent) { return engine::RectTransform::create(name, &parent); }

    // The screen as the scene builds it, inactive until `open()`.
    void build() {
        auto& stick = GameObject::create("Stirrer");
        // The object stays inactive until its sticks are handed over, so the stirrer does not come
        // to life with an empty list.
        stick.setActive(false);
        stick.addComponent<engine::MeshFilter>();
        stick.addComponent<engine::MeshRenderer>();
        stirrer = &stick.addComponent<Stirrer>();
        std::vector<std::shared_ptr<StirrerData>> sticks;
        for (int i = 0; i < 8; ++i) {
            sticks.push_back(std::make_shared<StirrerData>());
            sticks.back()->mesh = std::make_shared<engine::Mesh>("stick " + std::to_string(i));
        }
        stirrer->setStirrers(std::move(sticks));
        stick.setActive(true);

        auto& root = engine::RectTransform::create("Lootbox");
        screen = &root.gameObject();
        // Inactive while the parts are joined up; open() activates it once every field below has
        // its value.
        screen->setActive(false);
        fillLabel = &ui("Percent", root).gameObject().addComponent<engine::Text>();
        bar = &ui("Bar", root).gameObject().addComponent<engine::Image>();
        bar->setType(engine::Image::Type::Filled);
        noThanks = &ui("NoThanks", root).gameObject().addComponent<engine::Text>();
        noThanks->gameObject().setActive(false);
        spin = &ui("SpinLight", root).gameObject();
        bgLight = &ui("BgLight", root).gameObject();

        auto& holder = ui("BoxHolder", root);
        box = &ui("Box", holder).gameObject();
        box->addComponent<engine::Image>();
        auto& stickPreview = GameObject::create("RewardStick");
        preview = &stickPreview;
        preview->setActive(false);
        auto& flash = ui("Flash", root);
        flash.gameObject().setActive(false);
        coverme = &flash.gameObject().addComponent<COVERME>();
        coverme->_image = &flash.gameObject().addComponent<engine::Image>();
        // The flash starts fully transparent, so an alpha of 1 later can only come from the flash
        // itself.
        coverme->_image->setColor(engine::Color(1, 1, 1, 0));
        coverme->_stirrer = stirrer;
        coverme->_mf = &stickPreview.addComponent<engine::MeshFilter>();
        coverme->_mr = &stickPreview.addComponent<engine::MeshRenderer>();
        coverme->_boxGo = box;
        coverme->_previewGo = preview;
        claimButton = &ui("Claim", root).gameObject().addComponent<engine::Image>();
        claimButton->gameObject().setActive(false);
        coverme->_getButton = claimButton;
        // Counting the calls shows both when the flash peaks and that it peaks once. The new stick
        // and the claim button are brought in by this same callback, while the flash hides the
        // change.
        coverme->_onCovered.bind([this] { ++covered; coverme->unlockNew(); coverme->enableButton(); });

        auto& sound = ui("Sfx", root).gameObject();
        sound.addComponent<engine::AudioSource>();
        sfx = &sound.addComponent<LootboxSFX>();
        // The build-up lasts 3.0 s, the same time after which the flash is expected to peak.
        sfx->_buildup = clip("Buildup", 3.0);
        sfx->_open = clip("Open", 1.5);

        progress = &holder.gameObject().addComponent<LootboxProgress>();
        progress->_fillLabel = fillLabel;
        progress->_fillBarImage = bar;
        progress->_noThankLabel = noThanks;
        progress->_spinLight = spin;
        progress->_coverme = coverme;
        progress->_sfx = sfx;
        progress->_bgLight0 = bgLight;
    }
    // The screen slides in and its bar fills.
    void open() {
        screen->setActive(true);
        // One frame passes between activation and the fill, so the components have started before
        // the bar is asked to grow.
        frame();
        progress->fillProgress();
    }
    engine::AudioSource& source() { return *sfx->getComponent<engine::AudioSource>(); }
    // The default of -1 tells "nothing stored" apart from a stored 0, which is what a full bar
    // leaves behind.
    int savedFill() { return engine::Prefs::getInt(PrefKey::filled, -1); }
};

TEST_F(Lootbox, AFirstRunCountsFromZeroToTwentyInOneSecondAndWaitsForATap) {
    build();
    open();
    EXPECT_EQ(fillLabel->text(), "0%");
    seconds(0.5);
    // stoi stops at the percent sign, so a text such as "12%" reads as 12.
    const int halfway = std::stoi(fillLabel->text());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 20);
    seconds(0.55);
    EXPECT_EQ(fillLabel->text(), "20%");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.2f);
    EXPECT_TRUE(noThanks->gameObject().activeSelf());
    EXPECT_EQ(noThanks->text(), "Tap to continue");
    EXPECT_EQ(noThanks->color(), engine::Color::white());
    EXPECT_TRUE(box->activeSelf()) << "no box opens below a full bar";
    EXPECT_FALSE(source().isPlaying());
}

TEST_F(Lootbox, TheStagesShareIsStoredAtOnceSoQuittingOnTheScreenKeepsIt) {
    engine::Prefs::setInt(PrefKey::filled, 60);
    build();
    open();
    // 60 plus the stage's 20 is in the preferences before the bar has visibly moved.
    EXPECT_EQ(savedFill(), 80) << "stored as it grows, not only when the screen goes";
    seconds(1.1);
    screen->setActive(false);
    // Leaving with the bar below 100 keeps the value; only a full bar is put back to 0.
    EXPECT_EQ(savedFill(), 80);
    EXPECT_EQ(progress->currentFill(), 80);

    startRun(); // quit on the screen at 80, start again
    build();
    // The new run reads the stored 80 and adds its own 20, which fills the bar.
    open();
    EXPECT_EQ(progress->currentFill(), 100);
}

TEST_F(Lootbox, AFullBarOpensTheBoxRevealsAStickAndStartsOverWhenTheScreenGoes) {
    // 80 plus 20 reaches 100, the shortest way to the box opening.
    engine::Prefs::setInt(PrefKey::filled, 80);
    build();
    open();
    EXPECT_EQ(noThanks->text(), "No thanks.");
    EXPECT_EQ(noThanks->color(), engine::Color(1, 1, 1, 0)) << "there, invisible until faded in";
    EXPECT_TRUE(source().isPlaying()) << "the build-up";
    seconds(0.5);
    EXPECT_LT(bgLight->transform().localScale().x, 1.0f) << "the background lights shrink";
    seconds(0.55);
    EXPECT_EQ(fillLabel->text(), "100%");
    EXPECT_TRUE(spin->activeSelf()) << "lights on when the count ends";
    EXPECT_TRUE(coverme->gameObject().activeSelf());
    // Time since the fill is now 0.5 + 0.55 + 1.9 = 2.95 s, just short of the peak; the next step
    // takes it to 3.05 s.
    seconds(1.9);
    EXPECT_EQ(covered, 0);
    seconds(0.1); // 3.0 s from the fill: the flash peaks
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(coverme->_image->color().a, 1.0f);
    EXPECT_FALSE(box->activeSelf());
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_EQ(coverme->_mf->mesh(), stirrer->currentStirrer().mesh) << "the reward shows the equipped new stick";
    EXPECT_EQ(source().clip()->name(), "Open") << "the opening follows the build-up";
    EXPECT_TRUE(claimButton->gameObject().activeSelf());
    seconds(2.3);
    EXPECT_FALSE(coverme->gameObject().activeSelf()) << "the flash is gone by 5.15 s";
    EXPECT_FALSE(ads->showing()) << "no advert until the player claims";

    screen->setActive(false);
    EXPECT_EQ(savedFill(), 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stickIndex, -1), -1) << "a declined stick is never saved";
}

TEST_F(Lootbox, AFingerDuringTheBuildUpSilencesItAndTheOpeningNeverPlays) {
    engine::Prefs::setInt(PrefKey::filled, 80);
    build();
    open();
    seconds(1.0);
    // The finger goes down and is never lifted: the press alone has to start the fade.
    engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Down, 0, {100.0f, 100.0f}});
    seconds(0.25);
    // A quarter of a second after the press the sound is quieter but audible; at 0.55 s it must be
    // silent.
    const float fading = source().volume();
    EXPECT_GT(fading, 0.0f);
    seconds(0.3);
    EXPECT_EQ(source().volume(), 0.0f);
    EXPECT_TRUE(source().isPlaying()) << "playback goes on, silent";
    // By now 4.05 s have passed since the fill, well beyond the 3.0 s at which the opening would
    // have taken over.
    seconds(2.5);
    EXPECT_EQ(source().clip()->name(), "Buildup") << "the switch to the opening was cancelled";

    screen->setActive(false);
    EXPECT_FALSE(source().isPlaying());
    // A volume set by hand shows any later change: had the press still been heard, a fade would
    // have lowered it.
    source().setVolume(0.6f);
    engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Down, 0, {100.0f, 100.0f}});
    seconds(0.6);
    EXPECT_EQ(source().volume(), 0.6f) << "a finger on another screen changes nothing";
}

TEST_F(Lootbox, TheTapPathAdvancesTheStageOnceAndAsksForAnInterstitial) {
    ThirdParties::instance().initInterstitial();
    // The wait comes before the screen is built, so it does not run the screen's own timeline.
    seconds(46.0); // past the interstitial's interval
    ads->makeReady(AdKind::Interstitial, "android-inter");
    build();
    open();
    seconds(1.1);
    tap();
    tap(); // a second tap is no second way out
    // Third request to leave after two taps; together they may advance the stage by one only.
    progress->restartGame();
    seconds(0.5); // the cover fades in
    // An assertion that stops the test, because the next line dereferences the shown advert.
    ASSERT_TRUE(ads->showing());
    EXPECT_EQ(ads->showing()->kind, AdKind::Interstitial) << "asked right after the advance began";
    EXPECT_EQ(game().stageNumber, 0) << "the advance waits 0.4 to 0.8 s";
    ads->close();
    seconds(0.9);
    EXPECT_EQ(game().stageNumber, 1) << "one stage on, not two";
}

TEST_F(Lootbox, AClaimedStickIsSavedAndTheStageAdvancesWithoutAnInterstitial) {
    ThirdParties::instance().initInterstitial();
    seconds(46.0);
    // An interstitial is ready here too, so its absence at the end means it was not asked for.
    ads->makeReady(AdKind::Interstitial, "android-inter");
    engine::Prefs::setInt(PrefKey::filled, 80);
    build();
    open();
    seconds(3.1);
    // Read after the reveal at 3.0 s and before the claim, so it is the index of the stick the
    // player saw.
    const int shown = stirrer->index;
    coverme->claimReward();
    watchRewarded();
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stickIndex, -1), shown);
    seconds(1.5);
    EXPECT_EQ(game().stageNumber, 1);
    EXPECT_FALSE(ads->showing()) << "no interstitial follows a claim";
}

TEST_F(Lootbox, AClosedOrFailedRewardPaysNothingAndLeavesTheWayOut) {
    engine::Prefs::setInt(PrefKey::filled, 80);
    build();
    open();
    seconds(3.1);
    // The fixture makes one rewarded advert ready. This claim uses it up, and the second claim
    // below finds none.
    coverme->claimReward();
    closeRewardedEarly(); // closed before the reward
    coverme->claimReward(); // none ready now: nothing shown
    frame();
    seconds(1.5);
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::stickIndex, -1), -1) << "the stick is not saved";
    EXPECT_EQ(game().stageNumber, 0);
    EXPECT_TRUE(preview->activeSelf()) << "the stick is still shown";
    // The claim must stay open, or the way out through restartGame() would not be left to the
    // player.
    EXPECT_FALSE(coverme->claimed());

    progress->restartGame(); // "No thanks."
    seconds(1.5);
    EXPECT_EQ(game().stageNumber, 1);
}

TEST_F(Lootbox, AStoredValueOutOfRangeIsReadIntoTheBar) {
    // The stored number is limited to 0 to 100 when it is read. fillProgress() is not called, so
    // no 20 is added and -40 shows as 0.
    for (const auto& [stored, shown] : {std::pair{250, 100}, std::pair{-40, 0}}) {
        engine::Prefs::setInt(PrefKey::filled, stored);
        build();
        screen->setActive(true);
        EXPECT_EQ(progress->currentFill(), shown) << stored;
        GameObject::destroy(*screen);
        frame();
    }
}

} // namespace
