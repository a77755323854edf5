#pragma once
// DatabaseLock — a second process holding an SQLite database's write lock (BEGIN IMMEDIATE)
// from construction until `release` or destruction: how another copy of the game, mid-write,
// looks to the preferences store. Used by the store's tests and its benchmark.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

class DatabaseLock {
public:
    explicit DatabaseLock(const std::filesystem::path& file) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) std::abort();
        child_ = fork();
        if (child_ < 0) std::abort();
        if (child_ == 0) {
            sqlite3* db = nullptr;
            char byte = 1;
            const bool locked = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
                                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!locked || write(ready[1], &byte, 1) != 1 || read(go[0], &byte, 1) != 1) _exit(1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        release_ = go[1];
        char byte = 0;
        locked_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // False when the child could not take the lock.
    bool locked() const { return locked_; }
    void release() {
        if (release_ < 0) return;
        const char byte = 1;
        (void)!write(release_, &byte, 1);
        close(release_);
        release_ = -1;
        waitpid(child_, nullptr, 0);
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool locked_ = false;
};
