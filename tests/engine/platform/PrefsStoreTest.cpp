/*
 * Exercises a key-value store kept in an SQLite file, and the static Prefs front that forwards to
 * whichever store is bound. Most file tests write through one PrefsStore, let its scope close it,
 * then open a second one on the same path, so that what is read back must have come from disk.
 * Others damage the file, lock it, kill the writer or make the folder read-only first, and check
 * the values, the single message given and whether the store still counts as persistent. Logging,
 * captured stderr and the Prefs binding are process-wide, so the tests that change them put them
 * back.
 */
#include "engine/platform/Prefs.h"
#include "engine/platform/PrefsStore.h"

#include "engine/core/Log.h"
#include "support/DatabaseLock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::LogCapture;
using engine::Prefs;
using engine::PrefsStore;

namespace {

class PrefsStoreFile : public ::testing::Test {
protected:
    // Must stay declared before file, whose initialiser uses it.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
};

// The moved-aside copies of `file` ("<file>.corrupt-<stamp>"), without their sidecars.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& file) {
    // Sidecars are left out so that the size of the result equals the number of databases moved,
    // with or without a log beside them.
    const std::string prefix = file.filename().string() + ".corrupt-";
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && !name.ends_with("-wal") && !name.ends_with("-shm")) found.push_back(entry.path());
    }
    return found;
}

// Gives the first column of the first row, using a connection separate from the store's. If
// opening, preparing or stepping fails, or there is no row, the result is an empty string. The
// text is copied before sqlite3_finalize because SQLite's pointer dies with the statement, and the
// statement has to go before the connection can close.
std::string queryText(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

// Opening creates the file when it does not exist, which one damage case below relies on. A failed
// ASSERT leaves only this helper; the calling test goes on.
void runSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(PrefsStore, MissingKeysReadAsTheDefaultAndSetKeysReadBack) {
    PrefsStore store;
    EXPECT_FALSE(store.hasKey("GNOMECORE"));
    EXPECT_EQ(store.getInt("GNOMECORE", 1), 1);
    EXPECT_EQ(store.getString("PREF_IDCU", "none"), "none");

    store.setInt("GNOMECORE", 3);
    store.setString("PREF_IDCU", "abc");
    EXPECT_TRUE(store.hasKey("GNOMECORE"));
    EXPECT_EQ(store.getInt("GNOMECORE", 1), 3);
    EXPECT_EQ(store.getString("PREF_IDCU", "none"), "abc");
    // A store made without a path lives in memory only.
    EXPECT_FALSE(store.persistent());
}

TEST(PrefsStore, AKeyHoldsOneValueAndTheLastSetTypeWins) {
    PrefsStore store;
    store.setInt("k", 5);
    store.setString("k", "five");
    EXPECT_TRUE(store.hasKey("k"));
    // The string replaced the number instead of sitting beside it, so asking for an int gives the
    // default.
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k", "-"), "five");

    store.setInt("k", 6);
    EXPECT_EQ(store.getInt("k", -1), 6);
    EXPECT_EQ(store.getString("k", "-"), "-");
}

TEST_F(PrefsStoreFile, ValuesAndTheirTypesSurviveReopening) {
    // Quotes, a statement separator, a comment mark, a multi-byte character and a newline would
    // change or break a statement that had this value pasted into it.
    const std::string awkward = "it's \"quoted\"; DROP TABLE prefs; -- \xE2\x82\xAC\n";
    {
        PrefsStore store(file);
        ASSERT_TRUE(store.persistent());
        store.setInt("max", INT_MAX);
        store.setInt("min", INT_MIN);
        store.setString("awkward", awkward);
        store.setString("empty", "");
        store.setString("digits", "42");
        store.setInt("replaced", 1);
        store.setInt("replaced", 2);
    }
    // WAL mode is recorded in the database file, so a separate connection opened after the store
    // has closed still reports it.
    EXPECT_EQ(queryText(file, "PRAGMA journal_mode"), "wal");
    PrefsStore store(file);
    EXPECT_EQ(store.getInt("max"), INT_MAX);
    EXPECT_EQ(store.getInt("min"), INT_MIN);
    EXPECT_EQ(store.getString("awkward"), awkward);
    EXPECT_TRUE(store.hasKey("empty"));
    // An empty string counts as a stored value; the default "x" would show that it had been taken
    // for a missing key.
    EXPECT_EQ(store.getString("empty", "x"), "");
    EXPECT_EQ(store.getInt("digits", -1), -1) << "a string of digits stays a string";
    EXPECT_EQ(store.getInt("replaced"), 2);
}

TEST_F(PrefsStoreFile, ValuesOtherToolsWroteInAnotherShapeReadAsTheDefault) {
    { PrefsStore create(file); }
    // The store opened and closed just before has created the table these rows go into. 9000000000
    // is above INT_MAX (2147483647), so it must give the default and not a truncated number.
    runSql(file, "INSERT INTO prefs VALUES ('huge', 9000000000), ('real', 2.5), ('blob', x'00ff')");
    PrefsStore store(file);
    EXPECT_EQ(store.getInt("huge", 7), 7);
    EXPECT_EQ(store.getInt("real", 7), 7);
    EXPECT_EQ(store.getString("blob", "d"), "d");
}

// Runs three kinds of damage through the same steps: damage the file, remember its bytes, open a
// store on it, then look at the moved copy and at the new store. The cases differ in how deep the
// trouble lies: no database at all, a database with ruined pages, and a sound database whose prefs
// table has other columns.
TEST_F(PrefsStoreFile, ADamagedFileIsMovedAsideWithItsLogAndANewStoreStarts) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Damage cases[] = {
        {"not a database", [](const auto& f) {
             writeFile(f, std::string(3000, 'x'));
             writeFile(f.string() + "-wal", "stale log");
         }},
        {"damaged page", [](const auto& f) {
             {
                 PrefsStore store(f);
                 // 400 values of 80 bytes make 32,000 bytes, enough to spread over more than three
                 // 4096-byte pages. Leaving the scope closes the store, so SQLite moves its log
                 // into the main file before the bytes are read.
                 for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(80, 'v'));
             }
             std::string bytes = readFile(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites bytes 4096 to 12287 and leaves the first 4096 alone. The file still
             // starts with a valid database header, so the damage shows only when later pages are
             // looked at.
             std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5a');
             writeFile(f, bytes);
         }},
        {"another program's table", [](const auto& f) { runSql(f, "CREATE TABLE prefs (name TEXT, amount REAL)"); }},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Each case gets its own folder, so copies moved aside by an earlier case are not counted
        // again.
        TempDir caseDir;
        const auto caseFile = caseDir / "prefs.sqlite";
        damage.make(caseFile);
        // The bytes have to be taken before the store opens, since opening is what moves the file
        // away.
        const std::string original = readFile(caseFile);
        const bool hadLog = std::filesystem::exists(caseFile.string() + "-wal");
        const std::string originalLog = hadLog ? readFile(caseFile.string() + "-wal") : "";

        // Starts after the damage is made, so lines logged while preparing it do not count towards
        // the single one expected.
        LogCapture log;
        {
            PrefsStore store(caseFile);
            EXPECT_TRUE(store.persistent());
            // The damaged-page case did write key1, so its absence shows that the new store begins
            // empty.
            EXPECT_FALSE(store.hasKey("key1"));
            store.setInt("stage", 4);
        }
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.count("moved it to"), 1);

        const auto moved = movedAside(caseFile);
        ASSERT_EQ(moved.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of bytes.
        EXPECT_TRUE(readFile(moved[0]) == original) << "the moved file keeps its bytes";
        if (hadLog) {
            EXPECT_TRUE(readFile(moved[0].string() + "-wal") == originalLog) << "its log moved with it";
        }

        PrefsStore reopened(caseFile);
        EXPECT_EQ(reopened.getInt("stage"), 4);
        EXPECT_EQ(log.lines().size(), 1u) << "the new store opens cleanly";
    }
}

TEST_F(PrefsStoreFile, AnUnusablePlaceFallsBackToMemoryWithOneLogLine) {
    writeFile(dir / "not-a-folder", "");
    LogCapture log;
    // The parent is a regular file, so no database can be created below it.
    PrefsStore store(dir / "not-a-folder" / "prefs.sqlite");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("in memory"), 1);

    store.setInt("coins", 12);
    EXPECT_EQ(store.getInt("coins"), 12);
    // Writes in the fallback add no further lines.
    EXPECT_EQ(log.lines().size(), 1u);
}

// A child process writes an increasing number and reports each one through a pipe after both keys
// are set; the parent kills it midway and compares the file with the last report. A report
// therefore stands for two finished writes, which gives a lower bound for both keys.
TEST_F(PrefsStoreFile, EveryCommittedValueSurvivesAKillAtAnyMoment) {
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        PrefsStore store(file);
        for (int value = 1; value < 1'000'000; ++value) {
            store.setInt("counter", value);
            store.setString("echo", std::to_string(value));
            // The order matters: reporting before both writes would claim values that might not be
            // stored yet.
            if (write(reports[1], &value, sizeof value) != sizeof value) _exit(1);
        }
        // _exit ends the child without returning into the test runner, which would otherwise go on
        // running tests in a second process.
        _exit(0);
    }
    // The parent must drop its own writing end, or the draining loop below would never see the end
    // of the pipe once the child is dead.
    close(reports[1]);
    int last = 0;
    int value = 0;
    // Reports count up from 1, so 300 reads leave last at 300 at the least while the child is
    // still far from its own end.
    for (int n = 0; n < 300 && read(reports[0], &value, sizeof value) == sizeof value; ++n) last = value;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Reports already in the pipe were committed before the kill as well.
    while (read(reports[0], &value, sizeof value) == sizeof value) last = value;
    close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself before the kill";
    ASSERT_GE(last, 300);

    PrefsStore store(file);
    ASSERT_TRUE(store.persistent());
    const int counter = store.getInt("counter");
    EXPECT_GE(counter, last);
    // The kill can fall after a write but before its report. With last at 412, a kill after
    // setInt(413) leaves counter at 413 and echo at "412"; counter cannot be further ahead, as 413
    // would have been reported before 414 was written.
    EXPECT_LE(counter, last + 1);
    const int echo = std::stoi(store.getString("echo", "0"));
    EXPECT_GE(echo, last);
    // Echo is written after counter in each round, so it can lag behind but never lead.
    EXPECT_LE(echo, counter);
}

TEST(Prefs, GoesToTheBoundStoreOrAFreshStoreInMemory) {
    // Binding null starts from an empty built-in store, whatever earlier tests left there.
    Prefs::use(nullptr);
    EXPECT_EQ(Prefs::getInt("IMYMEMINE", 0), 0);
    Prefs::setInt("IMYMEMINE", 2);
    EXPECT_EQ(Prefs::getInt("IMYMEMINE", 0), 2);

    {
        PrefsStore bound;
        Prefs::use(&bound);
        EXPECT_FALSE(Prefs::hasKey("IMYMEMINE")) << "binding drops the built-in store";
        Prefs::setString("ORDER", "seen");
        EXPECT_EQ(bound.getString("ORDER"), "seen");
    }
    EXPECT_FALSE(Prefs::hasKey("ORDER")) << "a destroyed store unbinds itself";
    // Drops the built-in store again so that nothing set here reaches later tests.
    Prefs::use(nullptr);
}

namespace {

// Makes a folder unwritable, even for root (where permissions alone do not stop it): the
// immutable flag. `works()` is false where neither can be had.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path dir) : dir_(std::move(dir)) {
        // Ordinary users are stopped by removing the write permission; root ignores permissions,
        // so the folder gets the immutable flag, which not every file system supports.
        if (geteuid() != 0) {
            std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        } else if (int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
            int flags = 0;
            // Setting flags replaces the whole set, so the present ones are read first and one bit
            // is added. immutable_ is true only if that succeeded, and tells the destructor
            // whether there is a flag to clear.
            if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags |= FS_IMMUTABLE_FL;
                immutable_ = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            }
            close(fd);
        }
        const std::filesystem::path probe = dir_ / "probe";
        // Tries to create a file instead of trusting the calls above: works_ is true only when
        // that fails. If it succeeded, the probe is removed again.
        works_ = !std::ofstream(probe).is_open();
        std::filesystem::remove(probe, ec_);
    }
    ~ReadOnlyFolder() {
        // The flag has to go before the permissions are restored, because an immutable folder
        // refuses a permission change as well.
        if (immutable_) {
            int fd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            close(fd);
        }
        // Takes an error code because a destructor must not throw.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec_);
    }
    bool works() const { return works_; }

private:
    std::filesystem::path dir_;
    std::error_code ec_;
    bool immutable_ = false;
    bool works_ = false;
};

} // namespace

// Follows a blocked write from start to end: the value is readable at once, counted as unsaved,
// announced once by key, and written by retryUnsaved after the lock goes.
TEST_F(PrefsStoreFile, AWriteAnotherProcessHoldsLockedIsKeptAndLandsOnceTheLockGoes) {
    PrefsStore store(file);
    store.setInt("coins", 1);
    DatabaseLock lock(file);
    ASSERT_TRUE(lock.locked());
    engine::Log::setEnabled(false); // as in the game: the warning does not depend on the log
    testing::internal::CaptureStderr();
    store.setInt("coins", 40);
    store.setString("cuid", "device-secret");
    EXPECT_FALSE(store.retryUnsaved());
    const std::string said = testing::internal::GetCapturedStderr();
    engine::Log::setEnabled(true);
    EXPECT_EQ(store.getInt("coins"), 40) << "the run goes on with the value";
    EXPECT_EQ(store.unsavedCount(), 2u);
    EXPECT_NE(said.find("could not save \"coins\""), std::string::npos) << said;
    // Searches again from just past the first hit, so a second warning for cuid or for the failed
    // retry would be found.
    EXPECT_EQ(said.find("could not save", said.find("could not save") + 1), std::string::npos) << "said once: " << said;
    // Messages name keys but never carry the values.
    EXPECT_EQ(said.find("device-secret"), std::string::npos);

    lock.release();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(store.retryUnsaved());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("saved"), std::string::npos);
    EXPECT_EQ(store.unsavedCount(), 0u);
    // A second store on the same file sees only what reached the disk, unlike the first, which
    // would answer from its pending values.
    PrefsStore other(file);
    EXPECT_EQ(other.getInt("coins"), 40);
    EXPECT_EQ(other.getString("cuid"), "device-secret");
}

TEST_F(PrefsStoreFile, AtCloseUnsavedWritesGoOnceMoreAndWhatIsLostIsSaidOnStderr) {
    {
        auto store = std::make_unique<PrefsStore>(file);
        DatabaseLock lock(file);
        ASSERT_TRUE(lock.locked());
        testing::internal::CaptureStderr();
        store->setInt("stage", 7);
        // Released before the store is destroyed and without calling retryUnsaved, so only the
        // attempt made at closing can write the 7.
        lock.release();
        store.reset(); // the last attempt lands it
        (void)testing::internal::GetCapturedStderr();
        EXPECT_EQ(PrefsStore(file).getInt("stage"), 7);
    }
    auto store = std::make_unique<PrefsStore>(file);
    DatabaseLock lock(file);
    ASSERT_TRUE(lock.locked());
    testing::internal::CaptureStderr();
    store->setInt("stage", 8);
    // This time the lock is still held, so the closing attempt fails and has to name the lost key.
    store.reset();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("1 change(s) could not be saved"), std::string::npos) << said;
    EXPECT_NE(said.find("\"stage\""), std::string::npos) << said;
}

TEST_F(PrefsStoreFile, AReadOnlyDataFolderStillGivesTheSavedProgressToTheRun) {
    {
        PrefsStore store(file);
        store.setInt("stage", 12);
        store.setString("name", "saved");
    }
    // Declared before the second store, so it is destroyed after it: the store closes while the
    // folder is still read-only, and then the folder becomes writable again.
    ReadOnlyFolder readOnly(dir.path());
    if (!readOnly.works()) GTEST_SKIP() << "this file system cannot make a folder read-only here";
    engine::Log::setEnabled(false);
    testing::internal::CaptureStderr();
    PrefsStore store(file);
    store.setInt("stage", 13);
    const std::string said = testing::internal::GetCapturedStderr();
    engine::Log::setEnabled(true);
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(store.getString("name"), "saved") << "the saved progress is played, not a new player's";
    EXPECT_EQ(store.getInt("stage"), 13) << "changes live on in memory";
    EXPECT_NE(said.find("nothing will be saved"), std::string::npos) << said;
    // One newline for both the opening and the later setInt, so the change itself adds no second
    // message.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}
