// The coin wallet: loading, saving on every change, and what subscribers see.
#include "core/Coin.h"
#include "core/PrefKey.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

class CoinTest : public ::testing::Test {
protected:
    // Prefs is process-wide, so a new in-memory store keeps one test's coins out of the next.
    // Tests that need a saved amount write it before they construct a Coin, which reads it then.
    void SetUp() override { engine::Prefs::use(nullptr); }
};

TEST_F(CoinTest, FirstRunStartsAtZeroAndWritesItBack) {
    EXPECT_FALSE(engine::Prefs::hasKey(PrefKey::coinAmt));
    Coin coin;
    EXPECT_EQ(coin.amount(), 0);
    EXPECT_TRUE(engine::Prefs::hasKey(PrefKey::coinAmt));
    // The fallback of -1 differs from the expected 0, so a missing key cannot pass for a saved
    // zero.
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::coinAmt, -1), 0);
}

TEST_F(CoinTest, SpendingIsSavedAtOnceAndPassedToEverySubscriber) {
    engine::Prefs::setInt(PrefKey::coinAmt, 1200);
    Coin coin;
    std::vector<int> a, b;
    auto sa = coin.subscribeToCoinChange([&](int v) { a.push_back(v); });
    auto sb = coin.subscribeToCoinChange([&](int v) { b.push_back(v); });
    coin.addCoin(-1000);
    EXPECT_EQ(coin.amount(), 200);
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::coinAmt, -1), 200);
    // Subscribing delivers the current amount at once, hence 1200 first; the spend then delivers
    // 1200 - 1000 = 200.
    EXPECT_EQ(a, (std::vector<int>{1200, 200}));
    EXPECT_EQ(b, a);
}

TEST_F(CoinTest, AddingZeroChangesNothingNotifiesNobodyAndWritesNothing) {
    Coin coin;
    int calls = 0;
    auto s = coin.subscribeToCoinChange([&](int) { ++calls; });
    engine::Prefs::setInt(PrefKey::coinAmt, 55); // behind the wallet's back: a write would overwrite it
    coin.addCoin(0);
    // The one call is the delivery at subscription; adding zero made no second one.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Prefs::getInt(PrefKey::coinAmt, -1), 55);
}

TEST_F(CoinTest, ADestroyedSubscriberIsNotCalledBack) {
    engine::Application app;
    Coin coin;
    auto& display = engine::GameObject::create("coin display");
    std::vector<int> shown;
    coin.subscribeToCoinChange([&](int v) { shown.push_back(v); }).addTo(display);
    coin.addCoin(5);
    engine::GameObject::destroy(display);
    // The frame gives the destruction time to take effect, so silence is promised from the next
    // frame on. The later 7 reaches the wallet, 5 + 7 = 12, but not the display's list.
    app.frame(0.0);
    coin.addCoin(7);
    EXPECT_EQ(shown, (std::vector<int>{0, 5}));
    EXPECT_EQ(coin.amount(), 12);
}

TEST_F(CoinTest, DamagedOrOverflowingAmountsStayInRange) {
    engine::Prefs::setInt(PrefKey::coinAmt, -40);
    Coin damaged;
    EXPECT_EQ(damaged.amount(), 0) << "a negative saved amount is damage";
    // From 0 this lands exactly on INT_MAX without overflow, so the next 400 is the sum that has
    // to be capped. Signed overflow is undefined in C++, so the limit must be applied without
    // first computing the sum in an int.
    damaged.addCoin(INT_MAX);
    damaged.addCoin(400);
    EXPECT_EQ(damaged.amount(), INT_MAX) << "a sum beyond int stops at its end instead of wrapping negative";
}

} // namespace
