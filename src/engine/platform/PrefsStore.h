#pragma once
// PrefsStore — the device's preferences: string keys, each holding one integer or one string.
//
// Backed by one SQLite database file in the data directory. Every set is its own durable
// transaction (WAL, synchronous=FULL): once a set returns, the value survives the process
// being killed at any moment after. Reads are served from an in-process copy loaded at open,
// so a get never touches the disk; sets write the disk first, so the file stays the truth.
//
// One value per key: setting a string replaces an integer of the same key and the other way
// round. A getter of the other type then gives its default, while hasKey still says true.
// An integer stored out of `int` range (written by something else) also reads as the default.
//
// Bad files never stop the game. A file that is not a SQLite database, fails the integrity
// check or is not a preferences database is renamed aside, never deleted
// ("prefs.sqlite.corrupt-20240131T101500Z", its -wal and -shm beside it under the same stem),
// and a new store started. When no file can be used at all the store keeps its values in memory
// for the run. Each case logs one error line. A file that can be read but not written (a
// read-only data directory) gives its values to the run, which then keeps every change in
// memory; stderr says once that nothing will be saved.
//
// A write never holds the frame for long: it waits at most `writeWait` for another process's
// lock. A set that does not reach the disk still updates the in-process copy, so the run stays
// consistent, and is kept: it goes again before the next set, on `retryUnsaved()`, and one last
// time (waiting longer) when the store closes. Unsaved writes are said on stderr, whatever the
// log switch, since they are the player's progress: once when they start to pile up, and at
// close for what is lost. Keys are named there, values never (some are device ids).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsDatabase;

class PrefsStore {
public:
    // The usual file name inside the data directory.
    static constexpr std::string_view fileName = "prefs.sqlite";

    // Keeps everything in memory: for tests, and the fallback when no file can be used.
    PrefsStore();
    // A frame at 60 fps is 16 ms: a set may give a few of them to another process's short write.
    static constexpr std::chrono::milliseconds defaultWriteWait{4};
    // At close no frame waits: a second copy's transaction gets time to end.
    static constexpr std::chrono::milliseconds closeWriteWait{1000};

    // Opens (or creates, with its folder) the database at `file`, usually `<dataDir>/prefs.sqlite`.
    explicit PrefsStore(std::filesystem::path file, std::chrono::milliseconds writeWait = defaultWriteWait);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    // True when the key holds a value of either type.
    bool hasKey(std::string_view key) const;

    // Tries again to save the sets that did not reach the disk; true when none is left. Costs
    // nothing when none is waiting; the run loop calls it now and then.
    bool retryUnsaved();
    // Sets that have not reached the disk yet.
    std::size_t unsavedCount() const { return unsaved_.size(); }

    // False when the values live in memory only (made so, or fallen back): nothing outlives the run.
    bool persistent() const { return database_ != nullptr; }
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::int64_t, std::string>;

    void set(std::string_view key, Value value);
    // Writes the unsaved values in key order, stopping at the first that fails (the rest would
    // wait for the same lock). True when none is left.
    bool writeUnsaved();
    void openReadOnly(const std::string& reason);

    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> database_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, Value, std::less<>> unsaved_; // the latest value of each key not yet on disk
    std::string lastWriteError_;
    bool saidUnsaved_ = false; // stderr already told of the current pile
};

} // namespace engine
