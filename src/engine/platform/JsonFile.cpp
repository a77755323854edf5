#include "engine/platform/JsonFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the tree from the parser's events, as the library's own builder does, but refuses a
// nesting deeper than the limit when it opens, before anything below it is read, and keeps the
// parser's complaint instead of throwing it (the library's parse() throws out_of_range for
// "1e400", which its non-throwing mode reports as a bare "discarded").
class TreeBuilder : public nlohmann::json_sax<Json> {
public:
    explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return add(Json(nullptr)); }
    bool boolean(bool value) override { return add(Json(value)); }
    bool number_integer(number_integer_t value) override { return add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
    bool string(string_t& value) override { return add(Json(std::move(value))); }
    bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        slot_ = &(*open_.back())[name];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& error) override {
        errorAt_ = position;
        error_ = error.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t errorAt() const { return errorAt_; }
    const std::string& error() const { return error_; }
    Json& root() { return root_; }

private:
    // Places a value where the parser is: the root, the next element of a list, or the value of
    // the key just read. Returns where it went.
    Json* place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(Json&& container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    int maxDepth_;
    Json root_;
    std::vector<Json*> open_; // the containers being filled, outermost first
    Json* slot_ = nullptr;    // the value of the key just read in the innermost object
    bool tooDeep_ = false;
    std::size_t errorAt_ = 0;
    std::string error_;
};

// The library's message without its "[json.exception.parse_error.101] " tag, its own position
// (we give line and column once, counted the same way for every kind of error) and the text
// it last read (which may be part of a key or an id).
std::string plainMessage(std::string message) {
    if (message.starts_with("[json.exception.")) {
        if (const auto end = message.find("] "); end != std::string::npos) message.erase(0, end + 2);
    }
    if (message.starts_with("parse error")) {
        if (const auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
    }
    if (const auto lastRead = message.find("; last read: '"); lastRead != std::string::npos) {
        const auto expected = message.rfind("'; expected ");
        if (expected != std::string::npos && expected > lastRead)
            message.erase(lastRead, expected + 1 - lastRead);
        else
            message.erase(lastRead);
    }
    if (message.starts_with("number overflow")) message = "a number beyond the range of a double";
    return message;
}

// Line and column (both from 1) of the character just before `offset`: the one the parser
// stopped at.
std::pair<std::size_t, std::size_t> lineAndColumn(std::string_view text, std::size_t offset) {
    const std::size_t last = std::min(offset, text.size());
    const std::size_t at = last == 0 ? 0 : last - 1;
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, at - lineStart + 1};
}

std::string sizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return fmt::format("{} MiB", bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes / 1024);
    return fmt::format("{} bytes", bytes);
}

} // namespace

std::string quotedForMessage(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

JsonFile JsonFile::read(const std::filesystem::path& file, JsonLimits limits) {
    const std::string name = file.string();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(name.c_str(), "rb"), &std::fclose);
    if (!in) {
        const int error = errno;
        return {name, error == ENOENT ? Failure::Missing : Failure::Unreadable,
                fmt::format("{}: cannot be read ({})", name, std::strerror(error))};
    }
    // Read in steps up to one byte past the limit: a device that never ends (/dev/zero) or a
    // huge file costs at most the limit, and its size is never trusted beforehand.
    std::string text;
    char chunk[64 * 1024];
    while (text.size() <= limits.maxBytes) {
        const std::size_t want = std::min(sizeof chunk, limits.maxBytes + 1 - text.size());
        const std::size_t got = std::fread(chunk, 1, want, in.get());
        text.append(chunk, got);
        if (got < want) break;
    }
    if (std::ferror(in.get()))
        return {name, Failure::Unreadable, fmt::format("{}: cannot be read ({})", name, std::strerror(errno))};
    if (text.size() > limits.maxBytes)
        return {name, Failure::TooLarge,
                fmt::format("{}: is larger than the {} a data file may hold", name, sizeText(limits.maxBytes))};
    return parse(text, name, limits);
}

JsonFile JsonFile::parse(std::string_view text, std::string_view sourceName, JsonLimits limits) {
    if (text.size() > limits.maxBytes)
        return {sourceName, Failure::TooLarge,
                fmt::format("{}: is larger than the {} a data file may hold", sourceName, sizeText(limits.maxBytes))};
    TreeBuilder builder(limits.maxDepth);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& error) {
        // The parser reports through parse_error(); this is for what its builder may throw
        // (running out of memory half-way through a large file).
        return {sourceName, Failure::Malformed, fmt::format("{}: cannot be parsed ({})", sourceName, error.what())};
    }
    if (builder.tooDeep())
        return {sourceName, Failure::TooDeep, fmt::format("{}: nests objects and lists deeper than {} levels", sourceName,
                                              limits.maxDepth)};
    if (!parsed) {
        const auto [line, column] = lineAndColumn(text, builder.errorAt());
        return {sourceName, Failure::Malformed, fmt::format("{}: is not valid JSON: line {}, column {}: {}", sourceName, line,
                                                column, plainMessage(builder.error()))};
    }
    return JsonFile(sourceName, std::move(builder.root()));
}

} // namespace engine
