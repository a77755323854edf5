#include "engine/sdk/EventJournal.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {

void EventJournal::append(nlohmann::json record) {
    if (!file_.empty() && !failed_) {
        if (!out_.is_open()) {
            std::error_code ec;
            if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
            out_.open(file_, std::ios::app | std::ios::binary);
            if (!out_) {
                failed_ = true;
                Log::errorf("cannot write the SDK log {}: its events are not recorded there", file_.string());
            }
        }
        if (out_) {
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
    for (const auto& r : records_) names.push_back(r.value("event", ""));
    return names;
}

std::vector<nlohmann::json> EventJournal::readFile(const std::filesystem::path& file) {
    std::vector<nlohmann::json> objects;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        auto parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded()) objects.push_back(std::move(parsed));
    }
    return objects;
}

std::string journalTime() {
    const DateTime now = Clock::nowUtc();
    return fmt::format("{}T{:02}:{:02}:{:02}Z", now.isoDate(), now.hour(), now.minute(), now.second());
}

} // namespace engine
