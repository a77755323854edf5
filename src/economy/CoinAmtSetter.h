#pragma once
// CoinAmtSetter — a coin counter: shows the wallet's amount on the label of its own object and,
// when `_isTweened`, counts to each new amount over COUNT_SECONDS instead of jumping.
//
// It subscribes before its first frame and is called at once with the current amount. A count
// starts from what the label shows at that moment (a running count is not stopped: the newer one
// ends last, on the newest amount); a label that does not read as a whole number shows the new
// amount at once.
#include "engine/core/Component.h"
#include "engine/reactive/OwnedSubscription.h"

namespace engine { class Text; }

class CoinAmtSetter : public engine::Component {
public:
    static constexpr float COUNT_SECONDS = 0.5f;

    bool _isTweened = false; // scene-set

    void onCoinChange(int newAmt);
    void onCoinChangeTween(int newAmt);

protected:
    void awake() override;
    void start() override;

private:
    engine::Text* _label = nullptr;
    engine::OwnedSubscription _coinSubscription;
};
