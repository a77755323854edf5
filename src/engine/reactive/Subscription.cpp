#include "engine/reactive/Subscription.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/SubscriptionBag.h"

namespace engine {
namespace {

// Holds an object's subscriptions and cancels them when the object is destroyed.
class SubscriptionHolder final : public Component {
public:
    void add(Subscription s) { held_.add(std::move(s)); }

private:
    // Ended by the destructor, not onDestroy: an object destroyed before it was ever active never
    // gets onDestroy, and its subscriptions must end all the same.
    SubscriptionBag held_;
};

} // namespace

Subscription::Subscription(std::function<void()> onDispose) : state_(std::make_shared<State>()) {
    state_->onDispose = std::move(onDispose);
}

void Subscription::dispose() {
    if (!state_ || state_->disposed) return;
    state_->disposed = true;
    auto fn = std::move(state_->onDispose);
    state_->onDispose = nullptr;
    if (fn) fn();
}

Subscription& Subscription::addTo(GameObject& object) {
    auto* holder = object.getComponent<SubscriptionHolder>();
    if (!holder) holder = &object.addComponent<SubscriptionHolder>();
    holder->add(*this);
    return *this;
}

} // namespace engine
