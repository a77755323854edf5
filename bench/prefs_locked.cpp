// prefs_locked — what a preferences write costs the frame while another process holds the
// database locked, against the same write with the database free, in the same process.
//
// A locked write gives up after PrefsStore::defaultWriteWait and is kept for later; the free one
// pays a durable commit (WAL, synchronous=FULL). Before writes were kept, a locked one waited two
// seconds on the main thread.
#include "engine/platform/PrefsStore.h"
#include "tests/support/DatabaseLock.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path freshFile(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / ("pourtide-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / name;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
    return file;
}

void BM_SetWithTheDatabaseFree(benchmark::State& state) {
    const auto file = freshFile("free.sqlite");
    {
        engine::PrefsStore store(file);
        int value = 0;
        for (auto _ : state) store.setInt("coins", ++value);
    }
    std::filesystem::remove_all(file.parent_path());
}
BENCHMARK(BM_SetWithTheDatabaseFree)->Unit(benchmark::kMillisecond)->Iterations(200);

// The store as it is, and as it was (a two-second wait on the lock) for the baseline.
void setWhileLocked(benchmark::State& state, std::chrono::milliseconds writeWait) {
    const auto file = freshFile("locked.sqlite");
    {
        engine::PrefsStore store(file, writeWait);
        store.setInt("coins", 0);
        DatabaseLock lock(file);
        int value = 0;
        for (auto _ : state) store.setInt("coins", ++value);
        state.counters["unsaved"] = static_cast<double>(store.unsavedCount());
    } // the lock goes first: the store's last attempt at close lands the value
    std::filesystem::remove_all(file.parent_path());
}

void BM_SetWhileAnotherProcessHoldsTheLock(benchmark::State& state) {
    setWhileLocked(state, engine::PrefsStore::defaultWriteWait);
}
BENCHMARK(BM_SetWhileAnotherProcessHoldsTheLock)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SetWhileLockedWaitingTwoSecondsAsBefore(benchmark::State& state) {
    setWhileLocked(state, std::chrono::milliseconds(2000));
}
BENCHMARK(BM_SetWhileLockedWaitingTwoSecondsAsBefore)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
