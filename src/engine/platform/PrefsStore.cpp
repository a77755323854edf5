/*
 * Holds all preferences in a map in memory that answers every get, and passes changes on to a
 * SQLite database when there is one. The constructor settles the mode for the run: a working
 * database, values read once from a file that cannot be written, or memory alone; afterwards only
 * database_ being set or not tells them apart. With a database, a change first joins unsaved_,
 * writeUnsaved drains that map to disk, and values_ is updated whatever came of it. What stays in
 * unsaved_ is tried again by later sets, by retryUnsaved and finally by the destructor.
 */
#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsDatabase.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace engine {
namespace {

// The main file last: if a sidecar cannot move, the damaged file stays put and is caught again
// next launch, instead of a stale -wal being replayed into the new database.
constexpr std::string_view kSidecarsThenMain[] = {"-wal", "-shm", "-journal", ""};

std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    // += appends plain text, so "prefs.sqlite" and "-wal" give "prefs.sqlite-wal"; /= would make a
    // child path instead.
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// "20240131T101500Z": sorts by time and is valid in any file system's names.
std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A stem counts as taken when just one sidecar of an earlier set is left, since a new set under
// that stem would overwrite it or be mixed with it.
bool anyExists(const std::filesystem::path& stem) {
    std::error_code ec;
    for (std::string_view suffix : kSidecarsThenMain)
        if (std::filesystem::exists(withSuffix(stem, suffix), ec)) return true;
    return false;
}

struct MovedAside {
    std::filesystem::path target;
    std::string error; // empty on success
};

// Renames the file and its sidecars to "<file>.corrupt-<stamp>" (sidecars keep their suffix after
// that stem, so the moved set still opens together), never overwriting an earlier one.
MovedAside moveAside(const std::filesystem::path& file) {
    const std::string stem = ".corrupt-" + utcStamp();
    MovedAside moved{withSuffix(file, stem), {}};
    // Two moves within one second share a stamp: the first takes ".corrupt-20240131T101500Z", the
    // next the same with "-2", then "-3".
    for (int n = 2; anyExists(moved.target); ++n) moved.target = withSuffix(file, stem + "-" + std::to_string(n));

    for (std::string_view suffix : kSidecarsThenMain) {
        const std::filesystem::path source = withSuffix(file, suffix);
        std::error_code ec;
        // symlink_status looks at the link itself, so a link whose target is gone is still moved
        // out of the way. A sidecar that does not exist is simply passed over.
        if (!std::filesystem::exists(std::filesystem::symlink_status(source, ec))) continue;
        std::filesystem::rename(source, withSuffix(moved.target, suffix), ec);
        if (ec) {
            moved.error = source.filename().string() + ": " + ec.message();
            return moved;
        }
    }
    return moved;
}

} // namespace

PrefsStore::PrefsStore() = default;

// Each path that ends without a database also clears file_, so file() is empty whenever
// persistent() is false. Only a damaged file is renamed; an unusable one is left where it is and
// read if possible.
PrefsStore::PrefsStore(std::filesystem::path file, std::chrono::milliseconds writeWait) : file_(std::move(file)) {
    using Failure = PrefsDatabase::Failure;
    const std::string name = file_.string();
    PrefsDatabase::Opened opened = PrefsDatabase::open(file_, writeWait);

    if (opened.failure == Failure::Unusable) {
        openReadOnly(opened.reason);
        return;
    }
    if (opened.failure == Failure::Damaged) {
        // opened is assigned again by the second open, so the first reason is kept here for the
        // messages that follow it.
        const std::string damage = std::move(opened.reason);
        const MovedAside moved = moveAside(file_);
        if (!moved.error.empty()) {
            Log::errorf("prefs: {} is damaged ({}) and could not be moved aside ({}); "
                        "keeping preferences in memory for this run", name, damage, moved.error);
            file_.clear();
            return;
        }
        // The move is tried once. If the second open fails in any way, even as damaged again, the
        // store falls back to memory rather than looping.
        opened = PrefsDatabase::open(file_, writeWait);
        if (opened.failure != Failure::None) {
            Log::errorf("prefs: {} was damaged ({}) and moved to {}, but a new one cannot be made ({}); "
                        "keeping preferences in memory for this run", name, damage, moved.target.string(), opened.reason);
            file_.clear();
            return;
        }
        Log::errorf("prefs: {} was damaged ({}); moved it to {} and started a new store", name, damage,
                    moved.target.string());
    }
    database_ = std::move(opened.database);
    values_ = std::move(opened.values);
}

// The saved progress can still be read where it cannot be written: the player keeps it for the
// run instead of starting over as a new player.
void PrefsStore::openReadOnly(const std::string& reason) {
    // Taken before file_ is cleared, because both messages below name the file.
    const std::string name = file_.string();
    PrefsDatabase::Opened read = PrefsDatabase::readValues(file_);
    file_.clear();
    if (read.failure != PrefsDatabase::Failure::None) {
        Log::errorf("prefs: cannot open {} ({}); keeping preferences in memory for this run", name, reason);
        return;
    }
    values_ = std::move(read.values);
    fmt::print(stderr, "prefs: {} can be read but not written ({}): playing on with it, but nothing will be saved\n",
               name, reason);
}

// Only set adds to unsaved_, and only when database_ exists, so a non-empty map means database_
// can be used here untested. writeUnsaved removes what it manages to save, which leaves just the
// lost keys to be listed.
PrefsStore::~PrefsStore() {
    Prefs::forget(this);
    if (unsaved_.empty()) return;
    database_->setWriteWait(closeWriteWait);
    if (writeUnsaved()) return;
    std::string keys;
    for (const auto& [key, value] : unsaved_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    fmt::print(stderr, "prefs: {} change(s) could not be saved to {} and are lost ({}): {}\n", unsaved_.size(),
               file_.string(), lastWriteError_, keys);
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* number = std::get_if<std::int64_t>(&it->second);
    // The range is tested before the cast, so with a 32-bit int a stored 3000000000 gives the
    // default and not a wrapped number.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        return defaultValue;
    return static_cast<int>(*number);
}

void PrefsStore::setInt(std::string_view key, int value) { set(key, std::int64_t{value}); }

std::string PrefsStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(defaultValue);
}

void PrefsStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

bool PrefsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefsStore::set(std::string_view key, Value value) {
    if (database_) {
        // One entry per key: setting "coins" to 5 and then 7 while the file is locked leaves a
        // single pending 7. The value is copied here because values_ takes the original below.
        unsaved_.insert_or_assign(std::string(key), value);
        // saidUnsaved_ is false only while nothing older is waiting, so the key named in the
        // message is the one whose write failed.
        if (!writeUnsaved() && !saidUnsaved_) {
            fmt::print(stderr, "prefs: could not save \"{}\" to {} ({}); keeping it and trying again\n", key,
                       file_.string(), lastWriteError_);
            saidUnsaved_ = true;
        }
    }
    values_.insert_or_assign(std::string(key), std::move(value));
}

// The empty test also keeps a store in memory away from database_, which is null there.
bool PrefsStore::retryUnsaved() { return unsaved_.empty() || writeUnsaved(); }

// Needs database_ to be set. An entry is erased only after its write succeeded: with a, b and c
// waiting and b failing, a is gone while b and c stay for the next try. Emptying the map resets
// saidUnsaved_, so a later pile is reported afresh.
bool PrefsStore::writeUnsaved() {
    for (auto it = unsaved_.begin(); it != unsaved_.end(); it = unsaved_.erase(it)) {
        std::string error;
        if (!database_->write(it->first, it->second, error)) {
            lastWriteError_ = std::move(error);
            return false;
        }
    }
    if (saidUnsaved_) fmt::print(stderr, "prefs: the changes that had waited are saved to {}\n", file_.string());
    saidUnsaved_ = false;
    return true;
}

} // namespace engine
