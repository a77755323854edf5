#pragma once
// Runs the built game as its own process (tests run in the build directory), waiting for it, or
// starts it and hands back its id (a test that kills it).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

// Starts `args` (the first is the program, looked up on PATH unless it has a slash); its error
// output goes to `errors` when one is given, else to the test's own. The process id, or -1.
inline pid_t spawnProgram(std::vector<std::string> args, const std::filesystem::path& errors = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty()) posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// The exit code of `args` (-1 when it could not run or did not exit).
inline int runProgram(std::vector<std::string> args, const std::filesystem::path& errors = {}) {
    const pid_t pid = spawnProgram(std::move(args), errors);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline pid_t spawnPourtide(std::vector<std::string> args, const std::filesystem::path& errors = {}) {
    args.insert(args.begin(), "./pourtide");
    return spawnProgram(std::move(args), errors);
}

// The exit code of `./pourtide args...`.
inline int runPourtide(std::vector<std::string> args, const std::filesystem::path& errors = {}) {
    args.insert(args.begin(), "./pourtide");
    return runProgram(std::move(args), errors);
}
