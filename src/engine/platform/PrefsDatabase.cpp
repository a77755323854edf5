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

// A second copy of the game holding the write lock is waited for rather than losing the value.
constexpr int kBusyTimeoutMs = 2000;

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

} // namespace

PrefsDatabase::Opened PrefsDatabase::open(const std::filesystem::path& file) {
    Opened opened;
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            opened.failure = Failure::Unusable;
            opened.reason = "cannot create its folder: " + ec.message();
            return opened;
        }
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        opened.failure = classify(rc);
        opened.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return opened;
    }
    std::unique_ptr<PrefsDatabase> database(new PrefsDatabase(db));
    opened.failure = database->prepare(opened.values, opened.reason);
    if (opened.failure == Failure::None) opened.database = std::move(database);
    return opened;
}

PrefsDatabase::~PrefsDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

PrefsDatabase::Failure PrefsDatabase::prepare(PrefValues& values, std::string& reason) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    auto fail = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return classify(rc);
    };

    // Everything is checked before the first write, so a file moved aside keeps the bytes it was
    // found with. The first read happens here: a file that is not a database fails now.
    Statement check(db_, "PRAGMA quick_check");
    if (check.prepareResult() != SQLITE_OK) return fail(check.prepareResult());
    if (int rc = check.step(); rc != SQLITE_ROW) return fail(rc);
    if (std::string verdict = columnText(check.get(), 0); verdict != "ok") {
        reason = "integrity check failed: " + verdict;
        return Failure::Damaged;
    }
    Statement lookup(db_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'");
    if (lookup.prepareResult() != SQLITE_OK) return fail(lookup.prepareResult());
    const int found = lookup.step();
    if (found != SQLITE_ROW && found != SQLITE_DONE) return fail(found);
    if (found == SQLITE_ROW)
        if (Failure failure = prepareStatements(reason); failure != Failure::None) return failure;

    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (journal.prepareResult() != SQLITE_OK) return fail(journal.prepareResult());
    if (int rc = journal.step(); rc != SQLITE_ROW) return fail(rc);
    // FULL in WAL syncs the log on every commit, so a set is on the disk when it returns.
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
        return fail(rc);
    if (found == SQLITE_DONE) {
        if (int rc = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
        if (Failure failure = prepareStatements(reason); failure != Failure::None) return failure;
    }

    Statement select(db_, kSelectAll);
    if (select.prepareResult() != SQLITE_OK) return fail(select.prepareResult());
    int rc;
    while ((rc = select.step()) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        switch (sqlite3_column_type(select.get(), 1)) {
        case SQLITE_INTEGER: values[std::move(key)] = sqlite3_column_int64(select.get(), 1); break;
        case SQLITE_TEXT: values[std::move(key)] = columnText(select.get(), 1); break;
        default: break;
        }
    }
    return rc == SQLITE_DONE ? Failure::None : fail(rc);
}

// A `prefs` table of another shape belongs to some other program: not ours to write into.
PrefsDatabase::Failure PrefsDatabase::prepareStatements(std::string& reason) {
    Statement select(db_, kSelectAll);
    int rc = select.prepareResult();
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (rc == SQLITE_OK) return Failure::None;
    reason = std::string("not a preferences database: ") + sqlite3_errmsg(db_);
    return (rc & 0xff) == SQLITE_ERROR ? Failure::Damaged : classify(rc);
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
