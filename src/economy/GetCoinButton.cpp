#include "economy/GetCoinButton.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "monetisation/ThirdParties.h"

void GetCoinButton::onClick() {
    // The wallet outlives the shop, so a reward granted after the button is gone is still paid.
    ThirdParties::instance().showRewarded([] { GameManager::Instance().coinManager->addCoin(REWARD); });
}
