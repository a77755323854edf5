#pragma once
// ReactiveProperty — an observable value.
//
// A new subscriber is called at once with the current value, then after every change; setting a
// value equal to the current one notifies nobody.
#include "engine/reactive/Observable.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/StreamSource.h"

#include <memory>

namespace engine {

template <typename T>
class ReactiveProperty : public detail::StreamSource<ReactiveProperty<T>, T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : value_(std::move(initial)), observers_(std::make_shared<detail::ObserverList<T>>()) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& value() const { return value_; }
    void setValue(T value) {
        if (value == value_) return;
        value_ = std::move(value);
        observers_->next(value_);
    }
    // Notifies even when the value is unchanged.
    void setValueAndForceNotify(T value) {
        value_ = std::move(value);
        observers_->next(value_);
    }

    // The value as a stream (replaying the current value to each new subscriber).
    Observable<T> asObservable() {
        return Observable<T>([this, list = std::weak_ptr(observers_)](auto onNext, auto onCompleted) {
            auto observers = list.lock();
            if (!observers) return Subscription{};
            auto replay = onNext;
            Subscription s = observers->add(std::move(onNext), std::move(onCompleted));
            try {
                replay(value_);
            } catch (const std::exception& e) {
                Log::errorf("stream subscriber failed: {}", e.what());
                s.dispose();
            }
            return s;
        });
    }

    // subscribe, subscriberCount, where, takeWhile, first: see StreamSource.

private:
    friend class detail::StreamSource<ReactiveProperty<T>, T>;
    T value_;
    std::shared_ptr<detail::ObserverList<T>> observers_;
};

} // namespace engine
