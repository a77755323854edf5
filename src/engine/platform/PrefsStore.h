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
// and a new store started. When no file can be used at all (for example a read-only data
// directory) the store keeps its values in memory for the run. Each case logs one error line.
// A set that fails to reach the disk later in the run still updates the in-process copy, so the
// run stays consistent, and logs one error line until a set succeeds again.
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
    // Opens (or creates, with its folder) the database at `file`, usually `<dataDir>/prefs.sqlite`.
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setString(std::string_view key, std::string_view value);
    // True when the key holds a value of either type.
    bool hasKey(std::string_view key) const;

    // False when the values live in memory only (made so, or fallen back): nothing outlives the run.
    bool persistent() const { return database_ != nullptr; }
    // The database file; empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::int64_t, std::string>;

    void set(std::string_view key, Value value);

    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> database_;
    std::map<std::string, Value, std::less<>> values_;
    bool lastWriteFailed_ = false;
};

} // namespace engine
