#pragma once
// Subject — a stream that code pushes values into. Unlike a ReactiveProperty it has no current
// value: subscribers see only what comes after they subscribed. After `onCompleted` it is closed,
// and a later subscriber is completed at once.
#include "engine/reactive/Observable.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/StreamSource.h"

#include <memory>

namespace engine {

template <typename T>
class Subject : public detail::StreamSource<Subject<T>, T> {
public:
    Subject() : observers_(std::make_shared<detail::ObserverList<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void onNext(const T& value) { if (!completed_) observers_->next(value); }
    void onCompleted() {
        if (completed_) return;
        completed_ = true;
        observers_->complete();
    }

    Observable<T> asObservable() {
        return Observable<T>([this, list = std::weak_ptr(observers_)](auto onNext, auto onCompleted) {
            auto observers = list.lock();
            if (!observers) return Subscription{};
            if (completed_) {
                if (onCompleted) onCompleted();
                return Subscription{};
            }
            return observers->add(std::move(onNext), std::move(onCompleted));
        });
    }

    // subscribe, subscriberCount, where, takeWhile, first: see StreamSource.

private:
    friend class detail::StreamSource<Subject<T>, T>;
    std::shared_ptr<detail::ObserverList<T>> observers_;
    bool completed_ = false;
};

} // namespace engine
