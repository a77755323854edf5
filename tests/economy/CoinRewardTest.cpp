// The stage's coin reward and the coin counters: the roll, the VIP factor, the burst, the payment,
// the counting display and the coin clink.
#include "painting/StageUiFixture.h"

#include "core/PrefKey.h"

#include "economy/CoinAmtSetter.h"
#include "economy/CoinEarned.h"
#include "economy/CoinEarnedSFX.h"
#include "economy/CoinText.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// The tests build a coin label, a CoinEarned and a particle system by hand, start a roll or change
// the wallet, then step frames and read the label, the particle count, the wallet and the stored
// preference. The wallet is shared through manager(), which the constructor calls only after the
// preferences have been replaced. A second fixture does the same for the display of the wallet
// itself, and the last tests cover text parsing and the sound of arriving coins.
struct CoinReward : StageUiFixture {
    CoinEarned* earned = nullptr;
    Text* label = nullptr;
    ParticleSystem* burst = nullptr;

    CoinReward() {
        Prefs::use(nullptr);
        manager();
        burst = &GameObject::create("Coins").addComponent<ParticleSystem>();
        auto& rt = RectTransform::create("Reward", canvas);
        label = &rt.gameObject().addComponent<Text>();
        earned = &rt.gameObject().addComponent<CoinEarned>();
        earned->_ps = burst;
    }
    int wallet() { return manager().coinManager->amount(); }
};

TEST_F(CoinReward, theRollCountsUpBurstsAtOneSecondAndPaysAtTwo) {
    struct Case {
        int reward;
        bool vip;
        int paid;
    };
    // The VIP factor is one and a half, rounded down: 41 gives 61.5 and pays 61, 27 gives 40.5 and
    // pays 40.
    const Case cases[] = {{41, false, 41}, {41, true, 61}, {34, true, 51}, {27, true, 40}, {27, false, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reward << (c.vip ? " VIP" : ""));
        burst->clear();
        // Switching the object off and on is what puts the label back to "0" between cases.
        earned->gameObject().setActive(false);
        earned->gameObject().setActive(true);
        EXPECT_EQ(label->text(), "0");
        // The wallet keeps growing from case to case, so only the difference is checked.
        const int before = wallet();
        earned->newAmt = c.reward;
        earned->isVip = c.vip;
        earned->rollCoins();
        EXPECT_EQ(earned->newAmt, c.paid);
        frames(30);
        // A label that is no number becomes -1 and fails the next check.
        const int halfway = CoinText::parse(label->text()).value_or(-1);
        EXPECT_GT(halfway, 0);
        EXPECT_LT(halfway, c.paid);
        EXPECT_EQ(burst->particleCount(), 0);
        frames(31);
        EXPECT_EQ(label->text(), std::to_string(c.paid));
        EXPECT_EQ(burst->particleCount(), c.paid);
        EXPECT_EQ(wallet(), before);
        // That makes 121 frames since the roll began; at 61 the count and burst were done but the
        // wallet was untouched.
        frames(60);
        EXPECT_EQ(wallet(), before + c.paid);
        EXPECT_EQ(Prefs::getInt(PrefKey::coinAmt, -1), before + c.paid);
    }
}

TEST_F(CoinReward, thePaymentIsMadeEvenWhenTheResultScreenGoesAway) {
    earned->newAmt = 34;
    earned->rollCoins();
    // Both objects go before a single frame has run, so the payment cannot depend on either of
    // them.
    GameObject::destroy(earned->gameObject());
    GameObject::destroy(burst->gameObject());
    frames(125);
    EXPECT_EQ(wallet(), 34);
}

struct CoinCounter : StageUiFixture {
    Text* label = nullptr;
    CoinAmtSetter* setter = nullptr;
    void make(bool tweened, const char* placeholder) {
        Prefs::use(nullptr);
        // Stored before manager() is called, so that the wallet starts at 1200.
        Prefs::setInt(PrefKey::coinAmt, 1200);
        manager();
        auto& rt = RectTransform::create("Wallet", canvas);
        label = &rt.gameObject().addComponent<Text>();
        label->setText(placeholder);
        setter = &rt.gameObject().addComponent<CoinAmtSetter>();
        setter->_isTweened = tweened;
        frames(1);
    }
};

TEST_F(CoinCounter, aCountingDisplayRunsDownFrom1200To200InHalfASecond) {
    make(true, "1200");
    EXPECT_EQ(label->text(), "1200");
    manager().coinManager->addCoin(-1000);
    frames(15);
    const int mid = CoinText::parse(label->text()).value_or(-1);
    EXPECT_LT(mid, 1200);
    EXPECT_GT(mid, 200);
    frames(16);
    EXPECT_EQ(label->text(), "200");
}

TEST_F(CoinCounter, aPlaceholderLabelOrAPlainDisplayShowsTheAmountAtOnce) {
    make(true, "Coins");
    EXPECT_EQ(label->text(), "1200");
    // No frame runs between this and the next check, so a counting label still shows its old
    // number.
    manager().coinManager->addCoin(5);
    EXPECT_EQ(label->text(), "1200"); // now a number: it counts
    frames(31);
    EXPECT_EQ(label->text(), "1205");

    GameObject::destroy(setter->gameObject());
    frames(1);
    manager().coinManager->addCoin(5); // a counter that went away is not called
}

TEST_F(CoinCounter, plainDisplayJumps) {
    make(false, "");
    manager().coinManager->addCoin(-1000);
    EXPECT_EQ(label->text(), "200");
}

TEST(CoinText, readsWholeNumbersWithSignAndBlanksOnly) {
    EXPECT_EQ(CoinText::parse(" 41 "), 41);
    EXPECT_EQ(CoinText::parse("-7"), -7);
    EXPECT_EQ(CoinText::parse("+7"), 7);
    EXPECT_EQ(CoinText::parse("2147483647"), 2147483647);
    // 2147483648 is one more than an int holds and gives no value instead of wrapping round.
    for (const char* bad : {"", " ", "1,200", "1.5", "+-3", "12a", "2147483648", "Coins"})
        EXPECT_FALSE(CoinText::parse(bad).has_value()) << bad;
    EXPECT_EQ(CoinText::format(-5), "-5");
}

TEST_F(CoinReward, coinsEnteringTheCounterClinkOncePerStepWhenTwoOrMoreArrive) {
    SoundEventPlayer::clearHistory();
    SoundEventPlayer::enabled = true;
    auto& sfx = burst->gameObject().addComponent<CoinEarnedSFX>();
    auto& counter = GameObject::create("Counter");
    counter.transform().setLocalPosition({300.0f, 0.0f, 0.0f});
    burst->addTrigger(counter.transform(), 40.0f);
    // Without drag or spread, and with one speed and angle, particles emitted together stay
    // together. At 600 units a second the 300 to the counter take about 30 frames, inside the 40
    // that are run.
    burst->settings.drag = 0.0f;
    burst->settings.speed = {600.0f, 600.0f};
    burst->settings.angle = {0.0f, 0.0f};
    burst->settings.emitRadius = 0.0f;

    burst->emit(1);
    frames(40);
    EXPECT_EQ(sfx.enter.size(), 1u);
    EXPECT_EQ(SoundEventPlayer::playCount("Coin"), 0);

    burst->emit(3); // side by side: they enter in the same step
    frames(40);
    EXPECT_EQ(sfx.enter.size(), 3u);
    EXPECT_EQ(SoundEventPlayer::playCount("Coin"), 1);
}

} // namespace
