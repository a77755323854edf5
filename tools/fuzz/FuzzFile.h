#pragma once
// FuzzFile — the fuzzer's bytes as a file the loaders can open by path, kept in memory (a
// memfd) so a run costs no disk: the loaders are fuzzed through the same path the game takes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

class FuzzFile {
public:
    FuzzFile() : fd_(memfd_create("pourtide-fuzz", 0)) {
        if (fd_ < 0) std::abort();
    }
    ~FuzzFile() { close(fd_); }
    FuzzFile(const FuzzFile&) = delete;
    FuzzFile& operator=(const FuzzFile&) = delete;

    // Replaces the file's contents; returns the path it is opened by.
    std::string write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
        return "/proc/self/fd/" + std::to_string(fd_);
    }

private:
    int fd_;
};

// A check of the loader's promise; a broken one is a finding, so it stops the run loudly.
#define FUZZ_EXPECT(condition)                                                                  \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            __builtin_printf("fuzz: broken promise: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)
