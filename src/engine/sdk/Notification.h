#pragma once
// Notification — a process-wide SDK event with typed arguments, as the SDKs deliver them.
//
//   AdMediation::instance().interstitial.hidden.subscribe([](const std::string& adUnitId) { ... });
//
// Subscribers are called in the order they subscribed; one may subscribe or cancel while being
// notified. An SDK notifies only on the main thread (its simulation from the frame loop), so a
// handler may touch the scene freely. Keep the returned Subscription to cancel; an object that
// lives shorter than the SDK must cancel in its destructor.
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/Subscription.h"

#include <functional>
#include <memory>
#include <tuple>

namespace engine {

template <typename... Args>
class Notification {
public:
    using Handler = std::function<void(const Args&...)>;

    Notification() : observers_(std::make_shared<detail::ObserverList<std::tuple<Args...>>>()) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    Subscription subscribe(Handler handler) {
        return observers_->add([handler = std::move(handler)](const std::tuple<Args...>& args) { std::apply(handler, args); },
                               {});
    }
    void emit(const Args&... args) { observers_->next(std::tuple<Args...>(args...)); }
    std::size_t subscriberCount() const { return observers_->count(); }

private:
    std::shared_ptr<detail::ObserverList<std::tuple<Args...>>> observers_;
};

} // namespace engine
