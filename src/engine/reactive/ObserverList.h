/*
 * Hands values and completion to stored callbacks in the order they were added. add() returns a
 * Subscription whose disposal leads back to remove(), which only marks the entry dead. next() and
 * complete() raise depth_ while they walk the entries, and compact() erases dead ones only once
 * depth_ is zero again, so indexes hold through nested calls.
 */
#pragma once
// ObserverList — the subscribers of one source, safe against subscribing and cancelling while
// the source is notifying. Internal to the reactive module.
#include "engine/core/Log.h"
#include "engine/reactive/Subscription.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace engine::detail {

template <typename T>
class ObserverList : public std::enable_shared_from_this<ObserverList<T>> {
public:
    using OnNext = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;

    Subscription add(OnNext onNext, OnCompleted onCompleted) {
        const unsigned long long id = nextId_++;
        entries_.push_back({id, std::make_shared<const OnNext>(std::move(onNext)), std::move(onCompleted), true});
        // Held weakly, so a kept handle does not prolong the list's life. The list must already be
        // owned by a shared_ptr, or shared_from_this() throws.
        std::weak_ptr<ObserverList> self = this->shared_from_this();
        return Subscription([self, id] {
            if (auto list = self.lock()) list->remove(id);
        });
    }

    void next(const T& value) {
        ++depth_;
        // Counted once, so a subscriber added meanwhile waits for the next value: with 2 entries
        // and a third added midway, 2 run.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!entries_[i].alive) continue;
            auto fn = entries_[i].onNext; // a subscriber may cancel itself while running
            try {
                (*fn)(value);
            } catch (const std::exception& e) {
                Log::errorf("stream subscriber failed: {}", e.what());
                entries_[i].alive = false;
            }
        }
        --depth_;
        compact();
    }

    void complete() {
        ++depth_;
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!entries_[i].alive) continue;
            // Dead before its callback runs, so a nested next() or complete() cannot reach it
            // again.
            entries_[i].alive = false;
            if (OnCompleted fn = entries_[i].onCompleted) fn();
        }
        --depth_;
        compact();
    }

    std::size_t count() const {
        std::size_t c = 0;
        for (const auto& e : entries_) c += e.alive ? 1 : 0;
        return c;
    }

private:
    struct Entry {
        unsigned long long id;
        std::shared_ptr<const OnNext> onNext; // shared: notifying copies no closure
        OnCompleted onCompleted;
        bool alive;
    };

    void remove(unsigned long long id) {
        for (auto& e : entries_)
            if (e.id == id) e.alive = false;
        compact();
    }
    void compact() {
        if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    }

    std::vector<Entry> entries_;
    unsigned long long nextId_ = 1;
    int depth_ = 0;
};

} // namespace engine::detail
