#pragma once
// EventJournal — what a simulated SDK would have sent to its service: an append-only JSON-lines
// file (one object per line, readable with `jq` and by tests) and the most recent records in
// memory.
//
// The file and its folder are made on the first append. Each line is flushed as it is written
// (no sync: losing the last lines in a crash costs nothing that matters). With an empty path
// only the memory is kept. A file that cannot be opened is said once in the log and then skipped.
#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

class EventJournal {
public:
    static constexpr std::size_t keptRecords = 1000;

    EventJournal() = default;
    explicit EventJournal(std::filesystem::path file) : file_(std::move(file)) {}

    void append(nlohmann::json record);

    const std::filesystem::path& file() const { return file_; }
    // The most recent records, oldest first (at most keptRecords).
    const std::deque<nlohmann::json>& records() const { return records_; }
    // Their "event" fields, oldest first.
    std::vector<std::string> eventNames() const;

    // Every object in a JSON-lines file (tests, tools). A line that does not parse, or passes
    // JsonFile's size or nesting caps, is skipped with a warning naming the file and line.
    static std::vector<nlohmann::json> readFile(const std::filesystem::path& file);

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool failed_ = false;
    std::deque<nlohmann::json> records_;
};

// "2024-01-31T10:15:00Z": the current UTC time, as the simulated SDKs stamp their records.
std::string journalTime();

} // namespace engine
