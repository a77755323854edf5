// The shop-demo scene run as the game itself: taps on the real input path unlock a tank, and
// what the unlock stored is there for the next run of the program.
#include "core/PrefKey.h"
#include "engine/platform/PrefsStore.h"
#include "support/PourtideProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

const char* const TANK_KEYS[] = {"TANK_CLASSIC", "TANK_CANDY", "TANK_MINTPOT", "TANK_BARREL", "TANK_ROYAL", "TANK_SUNNY"};

std::vector<std::string> shopRun(const TempDir& dir, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--scene", "shop-demo", "--data-dir", (dir / "data").string(),
                                     "--fixed-dt", "0.016666", "--set", "demo.shop=true",
                                     "--set", "headless.width=270", "--set", "headless.height=480"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TEST(ShopDemoCommand, AnUnlockTappedInOneRunIsStoredForTheNext) {
    TempDir dir;
    const auto script = dir / "unlock.txt";
    // One tap on the unlock button (its centre, as a share of the window from the bottom left).
    std::ofstream(script) << "pourtide-input 1\n0.8 down 0 0.5 0.2422\n0.85 up 0 0.5 0.2422\n";
    ASSERT_EQ(runPourtide(shopRun(dir, {"--set", "demo.coins=1000", "--script", script.string(), "--frames", "90"}),
                          dir / "first.txt"), 0);

    auto stored = [&](int& coins, int& equipped, int& unlocked) {
        engine::PrefsStore prefs(dir / "data" / "prefs.sqlite");
        coins = prefs.getInt(PrefKey::coinAmt, -1);
        equipped = prefs.getInt(PrefKey::barrelIndex, -1);
        unlocked = equipped > 0 && equipped < 6 ? prefs.getInt(TANK_KEYS[equipped], 0) : -1;
    };
    int coins = 0, equipped = 0, unlocked = 0;
    stored(coins, equipped, unlocked);
    EXPECT_EQ(coins, 0) << "1000 coins paid";
    EXPECT_GT(equipped, 0) << "a locked tank, now equipped";
    EXPECT_EQ(unlocked, 1);

    ASSERT_EQ(runPourtide(shopRun(dir, {"--frames", "20"}), dir / "second.txt"), 0);
    int coinsAfter = 0, equippedAfter = 0, unlockedAfter = 0;
    stored(coinsAfter, equippedAfter, unlockedAfter);
    EXPECT_EQ(coinsAfter, 0);
    EXPECT_EQ(equippedAfter, equipped) << "the second run equips the same tank";
    EXPECT_EQ(unlockedAfter, 1);
}

} // namespace
