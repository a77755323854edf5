#pragma once
// SubscriptionBag — the subscriptions one owner holds, all ended when the bag is destroyed or
// cleared. Ended ones are dropped as new ones come, so subscribing again and again each stage
// does not pile up handles.
#include "engine/reactive/OwnedSubscription.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

class SubscriptionBag {
public:
    SubscriptionBag() = default;
    SubscriptionBag(std::initializer_list<Subscription> subscriptions) {
        for (const Subscription& s : subscriptions) add(s);
    }

    void add(Subscription subscription) {
        std::erase_if(held_, [](const OwnedSubscription& held) { return !held.active(); });
        held_.emplace_back(std::move(subscription));
    }
    // Ends every subscription in the bag.
    void clear() { held_.clear(); }
    bool empty() const { return held_.empty(); }
    std::size_t size() const { return held_.size(); }

private:
    std::vector<OwnedSubscription> held_;
};

} // namespace engine
