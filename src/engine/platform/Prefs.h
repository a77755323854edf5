#pragma once
// Prefs — the process's preferences, reached from anywhere: `engine::Prefs::getInt("IMYMEMINE", 0)`.
//
// The app opens the PrefsStore on the data directory and binds it with `use`; every call then
// goes to that store. With nothing bound, an empty in-memory store is made on first use, so
// logic tests need no set-up. Main thread only, like the rest of the game.
#include "engine/platform/PrefsStore.h"

#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Binds the store every call goes to; the caller keeps it alive (a store unbinds itself when
    // destroyed). Any bind, nullptr included, drops the built-in in-memory store, so
    // `use(nullptr)` hands the next user a fresh, empty one.
    static void use(PrefsStore* store);
    // The bound store, or the built-in in-memory one.
    static PrefsStore& store();

    static int getInt(std::string_view key, int defaultValue = 0) { return store().getInt(key, defaultValue); }
    static void setInt(std::string_view key, int value) { store().setInt(key, value); }
    static std::string getString(std::string_view key, std::string_view defaultValue = {}) {
        return store().getString(key, defaultValue);
    }
    static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }

private:
    friend class PrefsStore;
    // Called by a store's destructor, so a destroyed store is never reached through the facade.
    static void forget(const PrefsStore* store);
};

} // namespace engine
