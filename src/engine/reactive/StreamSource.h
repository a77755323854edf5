#pragma once
// StreamSource — what every pushing source (ReactiveProperty, Subject) offers on top of its own
// `asObservable()` and `observers_`: subscribing, its subscriber count and the derived streams.
// Internal to the reactive module (CRTP: `class Subject : public detail::StreamSource<Subject<T>, T>`).
#include "engine/reactive/Observable.h"

#include <functional>

namespace engine::detail {

template <typename Source, typename T>
class StreamSource {
public:
    Subscription subscribe(typename Observable<T>::OnNext onNext, typename Observable<T>::OnCompleted onCompleted = {}) {
        return self().asObservable().subscribe(std::move(onNext), std::move(onCompleted));
    }
    std::size_t subscriberCount() const { return static_cast<const Source&>(*this).observers_->count(); }

    Observable<T> where(std::function<bool(const T&)> predicate) { return self().asObservable().where(std::move(predicate)); }
    Observable<T> takeWhile(std::function<bool(const T&)> predicate) {
        return self().asObservable().takeWhile(std::move(predicate));
    }
    Observable<T> takeWhile(std::function<bool(const T&)> predicate, std::function<void()> onCompleted) {
        return self().asObservable().takeWhile(std::move(predicate), std::move(onCompleted));
    }
    Observable<T> first(std::function<bool(const T&)> predicate = {}) {
        return self().asObservable().first(std::move(predicate));
    }

private:
    Source& self() { return static_cast<Source&>(*this); }
};

} // namespace engine::detail
