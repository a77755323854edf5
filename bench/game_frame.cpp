// game_frame — a frame of the game as `pourtide` runs it: the same run (window, engine layers,
// content, scene), headless at 540 × 960, on a fixed 1/60 s clock.
//
// Each row runs a scene twice in a child process of its own, for SHORT and for LONG frames, and
// prints the frame's cost as the difference of the two runs over the difference of their frames
// (start-up cancels out), the frame rate that makes, the heap allocations a frame makes over the
// same difference, and the peak memory of each run (a bounded frame queue keeps the two close).
// The game's rows play with the bot, both runs ending inside its pour of the first stage (3D,
// the fluid at the shipped settings, the HUD). Last, the start-up: a run of one frame, from the
// command to the first frame shown and out. To measure another scene, add a row to ROWS. Run it
// by hand: it prints a table and never fails.
#include "app/CommandLine.h"
#include "app/RunPourtide.h"
#include "support/AllocationCounter.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Row {
    const char* scene;
    const char* llvmpipeThreads; // null: every core
    bool bot = false;
    long long shortFrames = 100;
    long long longFrames = 1000;
};

// The bot's first pour runs from about frame 420 to 1150 of the game scene.
constexpr Row ROWS[] = {
    {"fluid-demo", nullptr},
    {"fluid-demo", "2"},
    {"game", nullptr, true, 500, 850},
    {"game", "2", true, 500, 850},
};

struct RunResult {
    double seconds = 0.0;
    long peakKb = 0;
    long long allocations = 0;
    int exitCode = 0;
};

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// One run of the game in a child process, so that its peak memory is its own.
RunResult runInChild(const Row& row, long long frames) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {0.0, 0, 0, -1};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (row.llvmpipeThreads) setenv("LP_NUM_THREADS", row.llvmpipeThreads, 1);
        const auto data = std::filesystem::temp_directory_path() / ("pourtide-game-frame-" + std::to_string(getpid()));
        std::string error;
        std::vector<std::string> args = {"--headless", "--scene", row.scene, "--frames", std::to_string(frames),
                                         "--fixed-dt", "0.0166667", "--data-dir", data.string(), "--set",
                                         "headless.width=540", "--set", "headless.height=960"};
        if (row.bot) args.push_back("--bot");
        auto options = parseCommandLine(args, error);
        RunResult result;
        if (!options) {
            std::fprintf(stderr, "game_frame: %s\n", error.c_str());
            result.exitCode = 2;
        } else {
            const auto t0 = std::chrono::steady_clock::now();
            const long long allocationsBefore = bench::allocationCount();
            result.exitCode = runPourtide(*options);
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            result.allocations = bench::allocationCount() - allocationsBefore;
            result.peakKb = peakResidentKb();
        }
        std::filesystem::remove_all(data);
        (void)!write(pipeEnds[1], &result, sizeof result);
        _exit(0);
    }
    close(pipeEnds[1]);
    RunResult result{0.0, 0, 0, -1};
    if (child > 0) {
        if (read(pipeEnds[0], &result, sizeof result) != sizeof result) result.exitCode = -1;
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    return result;
}

} // namespace

int main() {
    std::printf("%-12s %8s %10s %8s %12s %14s %14s\n", "scene", "threads", "frame ms", "fps", "allocs/frame", "peak MB short",
                "peak MB long");
    for (const Row& row : ROWS) {
        const RunResult shortRun = runInChild(row, row.shortFrames);
        const RunResult longRun = runInChild(row, row.longFrames);
        if (shortRun.exitCode != 0 || longRun.exitCode != 0) {
            std::printf("%-12s: the run failed (exit %d, %d)\n", row.scene, shortRun.exitCode, longRun.exitCode);
            continue;
        }
        const double frames = static_cast<double>(row.longFrames - row.shortFrames);
        const double frameMs = 1000.0 * (longRun.seconds - shortRun.seconds) / frames;
        std::printf("%-12s %8s %10.2f %8.1f %12.1f %14.1f %14.1f\n", row.bot ? "game (pour)" : row.scene,
                    row.llvmpipeThreads ? row.llvmpipeThreads : "all", frameMs, 1000.0 / frameMs,
                    static_cast<double>(longRun.allocations - shortRun.allocations) / frames,
                    static_cast<double>(shortRun.peakKb) / 1024.0, static_cast<double>(longRun.peakKb) / 1024.0);
    }
    const RunResult startup = runInChild({"game", nullptr, false, 1, 1}, 1);
    std::printf("start-up of the game to its first frame, and out: %.3f s (exit %d)\n", startup.seconds, startup.exitCode);
    return 0;
}
