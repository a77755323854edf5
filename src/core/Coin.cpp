/*
 * The wallet keeps its amount in a reactive property and saves by subscribing to it, so adding
 * coins sets a value and the store follows. The constructor must set the loaded amount before it
 * subscribes, or the replay would write the property's initial value over the saved one.
 */
#include "core/Coin.h"

#include "core/PrefKey.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

#include <climits>
#include <cstdint>

Coin::Coin() {
    int saved = engine::Prefs::getInt(PrefKey::coinAmt, 0);
    if (saved < 0) {
        engine::Log::warningf("saved coin amount {} is out of range; starting from 0", saved);
        saved = 0;
    }
    _amount.setValue(saved);
    // The replay on subscription writes the loaded amount back at once.
    _amount.subscribe([this](int newAmt) { saveCoin(newAmt); });
}

void Coin::addCoin(int amt) {
    // Summed in 64 bits because signed int overflow is undefined: 2147483647 + 5 gives 2147483652,
    // which is then cut back to 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(_amount.value()) + amt;
    _amount.setValue(static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum));
}

engine::Subscription Coin::subscribeToCoinChange(std::function<void(int)> callback) {
    return _amount.subscribe([callback = std::move(callback)](int value) { callback(value); });
}

void Coin::saveCoin(int newAmt) { engine::Prefs::setInt(PrefKey::coinAmt, newAmt); }
