#pragma once
// JsonFile — the one way the game reads a JSON data file (settings, stages, fluid settings,
// remote configuration and every file still to come).
//
//   engine::JsonFile file = engine::JsonFile::read(assets / "stages.json");
//   if (!file.ok()) return fail(file.error());   // "…/stages.json: is not valid JSON: line 3, …"
//   use(file.root());
//
// Whatever the bytes, reading never throws, never crashes and never runs away: a file larger
// than `maxBytes` is refused after reading at most that much (so `/dev/zero` is refused at
// once), and one nesting deeper than `maxDepth` is refused while parsing, before the tree is
// built, so code walking a parsed tree recursively (a flattener, `dump()`) cannot exhaust the
// stack. Every failure is one line that starts with the source's name, as loaders report
// their own field errors. No message quotes the text around a syntax error: some data files
// hold keys and ids.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 4 * 1024 * 1024; // thirty stages take about 100 KiB; a settings file 1 KiB
    int maxDepth = 64;                      // objects and lists inside one another; the deepest file has 6
};

class JsonFile {
public:
    enum class Failure {
        None,
        Missing,    // no file at that path (a caller may fall back to defaults)
        Unreadable, // there, but not readable: a directory, no permission, an I/O error
        TooLarge,
        TooDeep,
        Malformed,  // not JSON: a syntax error, or a number beyond a double's range
    };

    static JsonFile read(const std::filesystem::path& file, JsonLimits limits = {});
    // `sourceName` stands for the text in messages, as the file's path does for read().
    static JsonFile parse(std::string_view text, std::string_view sourceName, JsonLimits limits = {});

    bool ok() const { return failure_ == Failure::None; }
    Failure failure() const { return failure_; }
    // One line naming the source and what is wrong; empty when ok().
    const std::string& error() const { return error_; }
    // The path or name the document came from, for the caller's own messages.
    const std::string& source() const { return source_; }
    // The parsed document; null when not ok().
    const nlohmann::json& root() const { return root_; }
    nlohmann::json& root() { return root_; }

private:
    JsonFile(std::string_view source, Failure failure, std::string error)
        : source_(source), failure_(failure), error_(std::move(error)) {}
    JsonFile(std::string_view source, nlohmann::json root) : source_(source), root_(std::move(root)) {}

    std::string source_;
    nlohmann::json root_;
    Failure failure_ = Failure::None;
    std::string error_;
};

// Text from a data file as it may appear in a one-line message: in double quotes, with control
// characters (a newline, a terminal escape) and invalid UTF-8 escaped, so a key or value cannot
// break the line or write to the terminal.
std::string quotedForMessage(std::string_view text);

} // namespace engine
