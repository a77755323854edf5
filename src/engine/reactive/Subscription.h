#pragma once
// Subscription — the handle of one subscriber to a stream or observable value.
//
// Dropping the handle does not cancel anything (a subscription nobody keeps lasts as long as its
// source); `dispose()` cancels it, and `addTo(object)` cancels it when that scene object is
// destroyed. Copies share one subscription.
#include <functional>
#include <memory>

namespace engine {

class GameObject;

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onDispose);

    void dispose();
    bool disposed() const { return !state_ || state_->disposed; }
    // Ties the subscription to the object's life; returns *this for chaining.
    Subscription& addTo(GameObject& object);

private:
    struct State {
        bool disposed = false;
        std::function<void()> onDispose;
    };
    std::shared_ptr<State> state_;
};

} // namespace engine
