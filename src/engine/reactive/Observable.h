#pragma once
// Observable — a stream of values that can be subscribed to, and its derived streams.
//
//   gameState.where([](GameState s) { return s == GameState::ORDER; }).subscribe(show).addTo(gameObject());
//   currentStep.takeWhile(isPouring).subscribe(onStep, onAllPoured);
//   coins.first([](int c) { return c >= 1000; }).subscribe(unlock);
//
// `where` passes the values that pass a test; `takeWhile` passes values until the first one that
// fails, then completes (calling the subscriber's completion) and cancels itself; `first` passes
// the first value that passes and then completes.
#include "engine/reactive/Subscription.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

template <typename T>
class Observable {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;
    using SubscribeFn = std::function<Subscription(OnNext, OnCompleted)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    Subscription subscribe(OnNext onNext, OnCompleted onCompleted = {}) const {
        if (!subscribe_) return {};
        return subscribe_(std::move(onNext), std::move(onCompleted));
    }

    Observable<T> where(std::function<bool(const T&)> predicate) const {
        auto source = *this;
        return Observable<T>([source, predicate](OnNext onNext, OnCompleted onCompleted) {
            return source.subscribe(
                [predicate, onNext](const T& v) { if (predicate(v)) onNext(v); }, std::move(onCompleted));
        });
    }

    Observable<T> takeWhile(std::function<bool(const T&)> predicate) const {
        auto source = *this;
        return Observable<T>([source, predicate](OnNext onNext, OnCompleted onCompleted) {
            return source.subscribeUntil(
                [predicate, onNext](const T& v) {
                    if (!predicate(v)) return true;
                    onNext(v);
                    return false;
                },
                std::move(onCompleted));
        });
    }

    // `takeWhile(predicate)` whose completion is given here rather than at subscribe.
    Observable<T> takeWhile(std::function<bool(const T&)> predicate, OnCompleted onCompleted) const {
        auto inner = takeWhile(std::move(predicate));
        return Observable<T>([inner, onCompleted](OnNext onNext, OnCompleted later) {
            return inner.subscribe(std::move(onNext), [onCompleted, later] {
                if (onCompleted) onCompleted();
                if (later) later();
            });
        });
    }

    Observable<T> first(std::function<bool(const T&)> predicate = {}) const {
        auto source = *this;
        return Observable<T>([source, predicate](OnNext onNext, OnCompleted onCompleted) {
            return source.subscribeUntil(
                [predicate, onNext](const T& v) {
                    if (predicate && !predicate(v)) return false;
                    onNext(v);
                    return true;
                },
                std::move(onCompleted));
        });
    }

    template <typename F>
    auto select(F map) const -> Observable<std::decay_t<decltype(map(std::declval<const T&>()))>> {
        using U = std::decay_t<decltype(map(std::declval<const T&>()))>;
        auto source = *this;
        return Observable<U>([source, map](std::function<void(const U&)> onNext, std::function<void()> onCompleted) {
            return source.subscribe([map, onNext](const T& v) { onNext(map(v)); }, std::move(onCompleted));
        });
    }

private:
    // Subscribes with a handler that returns true to end the stream: the completion runs and the
    // upstream subscription is cancelled, even when that happens during the replay inside subscribe.
    Subscription subscribeUntil(std::function<bool(const T&)> handle, OnCompleted onCompleted) const {
        struct State {
            Subscription upstream;
            bool ended = false;
        };
        auto state = std::make_shared<State>();
        auto end = [state, onCompleted] {
            if (state->ended) return;
            state->ended = true;
            state->upstream.dispose();
            if (onCompleted) onCompleted();
        };
        state->upstream = subscribe(
            [state, handle, end](const T& v) {
                if (!state->ended && handle(v)) end();
            },
            end);
        if (state->ended) state->upstream.dispose();
        return Subscription([state] {
            state->ended = true;
            state->upstream.dispose();
        });
    }

    SubscribeFn subscribe_;
};

} // namespace engine
