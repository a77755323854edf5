#include "engine/platform/Prefs.h"

#include <memory>

namespace engine {
namespace {

PrefsStore* g_bound = nullptr;
std::unique_ptr<PrefsStore> g_builtIn;

} // namespace

void Prefs::use(PrefsStore* store) {
    // Cleared before the reset: the built-in store's destructor calls forget.
    g_bound = store;
    g_builtIn.reset();
}

PrefsStore& Prefs::store() {
    if (!g_bound) {
        g_builtIn = std::make_unique<PrefsStore>();
        g_bound = g_builtIn.get();
    }
    return *g_bound;
}

void Prefs::forget(const PrefsStore* store) {
    if (g_bound == store) g_bound = nullptr;
}

} // namespace engine
