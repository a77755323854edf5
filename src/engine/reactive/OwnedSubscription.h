#pragma once
// OwnedSubscription — a Subscription that ends when its owner lets go of it.
//
// A plain Subscription lasts as long as its source unless someone calls `dispose()`; holding an
// OwnedSubscription instead ends it when the holder is destroyed, reset, or given another one.
// Movable, not copyable: one owner. Assign a fresh `subscribe(...)` to replace the old one.
#include "engine/reactive/Subscription.h"

#include <utility>

namespace engine {

class OwnedSubscription {
public:
    OwnedSubscription() = default;
    // Implicit, so `owned = stream.subscribe(...)` takes the new one and ends the old.
    OwnedSubscription(Subscription subscription) : subscription_(std::move(subscription)) {}
    ~OwnedSubscription() { reset(); }

    OwnedSubscription(OwnedSubscription&& other) noexcept : subscription_(std::exchange(other.subscription_, {})) {}
    OwnedSubscription& operator=(OwnedSubscription&& other) noexcept {
        if (this != &other) {
            reset();
            subscription_ = std::exchange(other.subscription_, {});
        }
        return *this;
    }
    OwnedSubscription(const OwnedSubscription&) = delete;
    OwnedSubscription& operator=(const OwnedSubscription&) = delete;

    // Ends the subscription now; the handle is then empty.
    void reset() { std::exchange(subscription_, {}).dispose(); }
    // True while the subscription runs (not ended here, by its source's completion, or elsewhere).
    bool active() const { return !subscription_.disposed(); }

private:
    Subscription subscription_;
};

} // namespace engine
