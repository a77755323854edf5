#pragma once
// Settings — the game's configuration: dotted keys ("ads.sdkKey") holding text values.
//
// The app fills `Settings::global()` at start-up: first the game's assets/settings.json, then
// each `--config FILE` and `--set key=value` in command-line order. Sources merge key by key
// and a later one wins. JSON objects flatten to dotted keys ({"ads":{"sdkKey":"x"}} is
// "ads.sdkKey"); a JSON null removes the key and every key below it; an array stays one value
// (its compact JSON text). Files are read through JsonFile, with its size and nesting limits.
// No key or address of the game is written in code: it is read here.
//
// Every value is kept as text and converted when read, so a number from a file and the same
// number given with --set behave alike. A value that does not convert gives the default and one
// warning naming the key (never the value: some are keys or ids).
//   getString  the text as written; JSON numbers and flags as JSON writes them ("0.5", "true")
//   getInt     a whole number in int range ("12", "-3", "1e3", "4.0"); not "4.5" or "12abc"
//   getFloat   any finite number ("0.25", "-1e-3", "7")
//   getBool    "true" / "false" / "1" / "0"
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonFile;

class Settings {
public:
    // Each load returns nothing on success, or one message naming the source and what was wrong
    // (for the app to print before exiting non-zero); a failed load changes no value.
    [[nodiscard]] std::optional<std::string> loadFile(const std::filesystem::path& file);
    // `sourceName` stands for the text in messages, as the file name does for loadFile.
    [[nodiscard]] std::optional<std::string> loadText(std::string_view json, std::string_view sourceName);
    // One `--set` argument, "key=value": split at the first '='; the value may be empty, the key not.
    // A key that no source loaded so far holds is still set, with one warning naming it.
    [[nodiscard]] std::optional<std::string> applyOverride(std::string_view assignment);
    void set(std::string_view key, std::string_view value);

    bool has(std::string_view key) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool getBool(std::string_view key, bool defaultValue = false) const;

    // The process's settings, filled by the app before the first scene.
    static Settings& global();

private:
    std::optional<std::string> load(const JsonFile& file);
    const std::string* find(std::string_view key) const;

    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace engine
