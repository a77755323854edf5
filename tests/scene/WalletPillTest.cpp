// The wallet on the title, in the shop and on the results with a big stored amount: seven digits stay on one
// line inside the pill, in letters shrunk to fit rather than wrapped onto a second line.
#include "painting/StageUiFixture.h"

#include "core/Coin.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "economy/CoinAmtSetter.h"
#include "scene/ResultsScreen.h"
#include "scene/TankShopScreen.h"
#include "scene/TitleScreen.h"

using namespace engine;

namespace {

struct BigWallet : StageUiFixture {
    BigWallet() {
        Prefs::use(nullptr);
        manager().coinManager->addCoin(1234567);
    }
    // The amount once counted: one line, its letters inside its box and the box inside the pill.
    void expectOneLineInThePill(Text& amount) {
        frames(60);
        EXPECT_EQ(amount.text(), "1234567");
        EXPECT_EQ(amount.lineCount(), 1);
        EXPECT_LT(amount.shownFontSize(), amount.fontSize()) << "seven digits need smaller letters";
        glm::vec3 box[4], pill[4];
        amount.rectTransform().worldCorners(box);
        static_cast<RectTransform&>(*amount.transform().parent()).worldCorners(pill);
        EXPECT_GE(box[0].x, pill[0].x);
        EXPECT_LE(box[2].x, pill[2].x);
        Text& measured = UiKit::label(*canvas, "1234567", amount.shownFontSize(), Color::white(), {4000, 200}, true);
        EXPECT_LE(measured.preferredWidth(), amount.rectTransform().size().x);
    }
};

TEST_F(BigWallet, TheTitleShowsSevenDigitsOnOneLine) {
    const TitleScreen title = TitleScreen::build(*canvas);
    frames();
    expectOneLineInThePill(*title.wallet);
}

TEST_F(BigWallet, TheShopShowsSevenDigitsOnOneLine) {
    auto& tankModel = GameObject::create("TankModel");
    auto& surface = GameObject::create("Surface").addComponent<MeshFilter>();
    const TankShopScreen shop = TankShopScreen::build(tankModel, surface, {});
    shop.root->setActive(true);
    frames();
    expectOneLineInThePill(*shop.wallet);
}

TEST_F(BigWallet, TheResultsShowSevenDigitsOnOneLine) {
    const ResultsScreen results = ResultsScreen::build(*canvas);
    frames();
    expectOneLineInThePill(*results.wallet->getComponent<Text>());
}

} // namespace
