#pragma once
// EventHook — a named list of listeners, bound in the scene and optionally added at run time.
//
// `bind` is what the scene wiring does (an editor's persistent listener); `addListener` is a
// run-time one. Some components act only when a hook has scene-bound listeners, so the two are
// counted apart. Listeners run in the order they were added.
#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

template <typename... Args>
class EventHook {
public:
    using Listener = std::function<void(Args...)>;

    void bind(Listener listener) { listeners_.push_back({std::move(listener), true}); }
    void addListener(Listener listener) { listeners_.push_back({std::move(listener), false}); }

    std::size_t sceneListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) n += l.sceneBound ? 1 : 0;
        return n;
    }

    // Calls every listener in order; a listener added while invoking runs from the next call.
    // Each is copied before the call: adding to the hook may move the list under it.
    void invoke(Args... args) const {
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Listener fn = listeners_[i].fn;
            fn(args...);
        }
    }

private:
    struct Entry {
        Listener fn;
        bool sceneBound;
    };
    std::vector<Entry> listeners_;
};

} // namespace engine
