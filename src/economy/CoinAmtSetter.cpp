/*
 * Passes each wallet change to the label, either as a direct write or as a count that starts from
 * the number read back out of the label's text.
 */
#include "economy/CoinAmtSetter.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "economy/CoinText.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// The label is found here because the first amount already arrives while start() is subscribing.
void CoinAmtSetter::awake() { _label = getComponent<engine::Text>(); }

void CoinAmtSetter::start() {
    // The wallet lives for the run; this counter may not, and its subscription ends with it.
    _coinSubscription = GameManager::Instance().coinManager->subscribeToCoinChange([this](int newAmt) {
        if (_isTweened) onCoinChangeTween(newAmt);
        else onCoinChange(newAmt);
    });
}

void CoinAmtSetter::onCoinChange(int newAmt) {
    if (_label) _label->setText(CoinText::format(newAmt));
}

void CoinAmtSetter::onCoinChangeTween(int newAmt) {
    if (!_label) return;
    const std::optional<int> shown = CoinText::parse(_label->text());
    if (!shown) {
        onCoinChange(newAmt);
        return;
    }
    // The tween belongs to the label and captures only the label, so its steps do not go through
    // this counter.
    engine::Text* label = _label;
    engine::tweenValue(*label, *shown, newAmt, COUNT_SECONDS, [label](int n) { label->setText(CoinText::format(n)); })
        .setEase(engine::Ease::OutSine);
}
