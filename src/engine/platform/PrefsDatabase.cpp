#include "engine/platform/PrefsDatabase.h"

#include <sqlite3.h>

#include <system_error>

namespace engine {
namespace {

// No declared type on `value`: SQLite then keeps each value in the storage class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Opening happens once, before the first frame: a second copy of the game holding the lock is
// waited for there. Writes wait only as long as the store allows (they run on the main thread).
constexpr int kOpenBusyTimeoutMs = 2000;

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

PrefsDatabase::Failure classify(int rc) {
    return isDamage(rc) ? PrefsDatabase::Failure::Damaged : PrefsDatabase::Failure::Unusable;
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepareResult() const { return rc_; }
    int step() { return sqlite3_step(stmt_); }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

using Failure = PrefsDatabase::Failure;

Failure failWith(sqlite3* db, int rc, std::string& reason) {
    reason = sqlite3_errmsg(db);
    return classify(rc);
}

Failure checkIntegrity(sqlite3* db, std::string& reason) {
    Statement check(db, "PRAGMA quick_check");
    if (check.prepareResult() != SQLITE_OK) return failWith(db, check.prepareResult(), reason);
    if (int rc = check.step(); rc != SQLITE_ROW) return failWith(db, rc, reason);
    if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return Failure::Damaged;
    }
    return Failure::None;
}

// A `prefs` table our statements do not fit belongs to some other program: not ours to write into.
Failure prepareOurs(sqlite3* db, sqlite3_stmt** upsert, std::string& reason) {
    Statement select(db, kSelectAll);
    int rc = select.prepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, kUpsert, -1, upsert, nullptr);
    if (rc == SQLITE_OK) return Failure::None;
    reason = std::string("not a preferences database: ") + sqlite3_errmsg(db);
    return (rc & 0xff) == SQLITE_ERROR ? Failure::Damaged : classify(rc);
}

Failure checkSchema(sqlite3* db, std::string& reason) {
    Statement lookup(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (lookup.prepareResult() != SQLITE_OK) return failWith(db, lookup.prepareResult(), reason);
    const int rc = lookup.step();
    if (rc == SQLITE_DONE) return Failure::None;
    if (rc != SQLITE_ROW) return failWith(db, rc, reason);
    sqlite3_stmt* upsert = nullptr;
    const Failure failure = prepareOurs(db, &upsert, reason);
    sqlite3_finalize(upsert);
    return failure;
}

// Checks an existing file on a read-only connection. A read-write one would, on closing a damaged
// file, checkpoint its log into it and delete the log: the evidence would be gone before it moved.
Failure inspect(const std::filesystem::path& file, std::string& reason) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    Failure failure = rc == SQLITE_OK ? Failure::None : failWith(db, rc, reason);
    if (failure == Failure::None) failure = checkIntegrity(db, reason);
    if (failure == Failure::None) failure = checkSchema(db, reason);
    sqlite3_close(db);
    return failure;
}

} // namespace

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file, std::chrono::milliseconds writeWait) {
    Opened opened;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        opened.failure = Failure::Unusable;
        opened.reason = "cannot create its folder: " + ec.message();
        return opened;
    }
    if (std::filesystem::exists(file, ec)) {
        opened.failure = inspect(file, opened.reason);
        if (opened.failure != Failure::None) return opened;
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db)); // closes db on every path
    opened.failure = rc == SQLITE_OK ? database->setUp(opened.values, opened.reason) : failWith(db, rc, opened.reason);
    if (opened.failure == Failure::None) {
        database->setWriteWait(writeWait);
        opened.database = std::move(database);
    }
    return opened;
}

PrefsDatabase::Opened PrefsDatabase::readValues(const std::filesystem::path& file) {
    Opened opened;
    opened.failure = Failure::Unusable;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        opened.reason = "no such file";
        return opened;
    }
    // A WAL file can be read without write access where its -wal and -shm already exist; where
    // they do not (the last run ended cleanly and folded its log into the file) the file alone
    // holds everything, and "immutable" reads it without the shared memory it cannot make.
    const std::string uri = "file:" + file.string();
    for (const std::string& name : {uri, uri + "?immutable=1"}) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        PrefValues values;
        Failure failure = rc == SQLITE_OK ? checkIntegrity(db, opened.reason) : failWith(db, rc, opened.reason);
        if (failure == Failure::None) failure = loadValues(db, values, opened.reason);
        sqlite3_close(db);
        if (failure == Failure::None) {
            opened.values = std::move(values);
            opened.failure = Failure::None;
            opened.reason.clear();
            return opened;
        }
    }
    return opened;
}

void PrefsDatabase::setWriteWait(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

PrefsDatabase::Failure PrefsDatabase::setUp(PrefValues& values, std::string& reason) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyTimeoutMs);
    {
        Statement journal(db_, "PRAGMA journal_mode=WAL");
        if (journal.prepareResult() != SQLITE_OK) return failWith(db_, journal.prepareResult(), reason);
        if (int rc = journal.step(); rc != SQLITE_ROW) return failWith(db_, rc, reason);
    }
    // FULL in WAL syncs the log on every commit, so a set is on the disk when it returns.
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failWith(db_, rc, reason);
    if (int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return failWith(db_, rc, reason);
    if (Failure failure = prepareOurs(db_, &upsert_, reason); failure != Failure::None) return failure;
    return loadValues(db_, values, reason);
}

PrefsDatabase::Failure PrefsDatabase::loadValues(sqlite3* db, PrefValues& values, std::string& reason) {
    Statement select(db, kSelectAll);
    if (select.prepareResult() != SQLITE_OK) return failWith(db, select.prepareResult(), reason);
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: values[std::move(key)] = sqlite3_column_int64(select.get(), 1); break;
        case SQLITE_TEXT: values[std::move(key)] = columnText(select.get(), 1); break;
        default: break;
        }
    }
    return rc == SQLITE_DONE ? Failure::None : failWith(db, rc, reason);
}

bool PrefsDatabase::write(std::string_view key, const PrefValue& value, std::string& error) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *number);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(upsert_);
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

} // namespace engine
