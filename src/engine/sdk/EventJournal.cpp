/*
 * Keeps each record in two places: as a line in the file, when there is one that opens, and in a
 * bounded queue that `eventNames` reads. A file that cannot be opened does not keep records out of
 * memory. `readFile` works on a file alone and touches no journal.
 */
#include "engine/sdk/EventJournal.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/JsonFile.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {

void EventJournal::append(nlohmann::json record) {
    if (!file_.empty() && !failed_) {
        if (!out_.is_open()) {
            std::error_code ec;
            // A bare file name has no parent to create. A failure here does not throw; opening the
            // file then fails and is reported below.
            if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
            // Append mode keeps the lines of earlier runs.
            out_.open(file_, std::ios::app | std::ios::binary);
            if (!out_) {
                // Stops later appends from trying again and repeating the error.
                failed_ = true;
                Log::errorf("cannot write the SDK log {}: its events are not recorded there", file_.string());
            }
        }
        if (out_) {
            // `dump` without an indent escapes line breaks inside texts, so a record stays on one
            // line.
            out_ << record.dump() << '\n';
            out_.flush();
        }
    }
    records_.push_back(std::move(record));
    if (records_.size() > keptRecords) records_.pop_front();
}

std::vector<std::string> EventJournal::eventNames() const {
    std::vector<std::string> names;
    names.reserve(records_.size());
    // A record without the field gives an empty name, which keeps the names aligned with
    // `records_`. Records must be JSON objects.
    for (const auto& r : records_) names.push_back(r.value("event", ""));
    return names;
}

std::vector<nlohmann::json> EventJournal::readFile(const std::filesystem::path& file) {
    std::vector<nlohmann::json> objects;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Through JsonFile for its caps: a line is a record from outside, maybe cut short by a kill.
        JsonFile parsed = JsonFile::parse(line, fmt::format("{} line {}", file.string(), number));
        if (parsed.ok())
            objects.push_back(std::move(parsed.root()));
        else
            Log::warningf("{}: the line is skipped", parsed.error());
    }
    return objects;
}

std::string journalTime() {
    // Read once, so date and time cannot fall on different sides of midnight.
    const DateTime now = Clock::nowUtc();
    return fmt::format("{}T{:02}:{:02}:{:02}Z", now.isoDate(), now.hour(), now.minute(), now.second());
}

} // namespace engine
