#pragma once
// PrefsDatabase — the SQLite file under PrefsStore (internal to the platform module).
//
// One table of key → value, the value kept in SQLite's INTEGER or TEXT storage class as
// bound. Only fixed SQL with bound parameters is ever run. Opening checks the file (header,
// quick integrity check, schema) and loads it, and tells a damaged file from one that cannot
// be opened at all, because only a damaged one may be moved aside.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefValue = std::variant<std::int64_t, std::string>;
using PrefValues = std::map<std::string, PrefValue, std::less<>>;

class PrefsDatabase {
public:
    enum class Failure { None, Damaged, Unusable };
    struct Opened {
        std::unique_ptr<PrefsDatabase> database; // set exactly when failure is None
        PrefValues values;                       // every row; other storage classes are skipped
        Failure failure = Failure::None;
        std::string reason;                      // what went wrong, for the log line
    };

    // Opens or creates the file (and its folder) in WAL mode with full sync, checks and loads it.
    // Writes then wait at most `writeWait` for another connection's lock (opening waits longer).
    static Opened open(const std::filesystem::path& file, std::chrono::milliseconds writeWait);
    // Only reads the file's values, for a place the store cannot write (a read-only data
    // directory): `database` stays empty, `failure` is None or Unusable.
    static Opened readValues(const std::filesystem::path& file);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Inserts or replaces one value as a single committed transaction; false with `error` set on failure.
    bool write(std::string_view key, const PrefValue& value, std::string& error);
    // How long a write waits for another connection's lock before it fails.
    void setWriteWait(std::chrono::milliseconds wait);

private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    Failure setUp(PrefValues& values, std::string& reason);
    static Failure loadValues(sqlite3* db, PrefValues& values, std::string& reason);

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
};

} // namespace engine
