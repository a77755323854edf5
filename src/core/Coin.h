#pragma once
// Coin — the player's coin wallet, saved under PrefKey::coinAmt on every change.
//
// No bound is applied to what is added: callers that spend check `amount()` first. A sum beyond
// the range of a 32-bit int stops at its end rather than wrapping round.
#include "engine/reactive/ReactiveProperty.h"

#include <functional>

class Coin {
public:
    // Loads the saved amount (a negative saved amount is damage and reads as 0) and writes it back.
    Coin();

    int amount() const { return _amount.value(); }
    // `amt` may be negative. Adding 0 changes nothing and notifies nobody.
    void addCoin(int amt);
    // Called at once with the amount, then with every new amount, until the returned subscription
    // ends. A display keeps it in an `engine::OwnedSubscription` member (or hands it to
    // `addTo(object)`), so a destroyed display is never called back by a wallet that outlives it.
    [[nodiscard]] engine::Subscription subscribeToCoinChange(std::function<void(int)> callback);

private:
    void saveCoin(int newAmt);

    engine::ReactiveProperty<int> _amount;
};
