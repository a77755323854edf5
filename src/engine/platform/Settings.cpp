/*
 * Merges JSON documents and key=value overrides into one sorted map of text, and converts a value
 * only when a getter asks for it. A document is checked, flattened into a list of changes and only
 * then applied, so a rejected one leaves the map as it was. The typed getters look the key up
 * through find, return the default silently when it is absent, and warn when the text does not
 * convert.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonFile.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace engine {
namespace {

// One step of a merge: set a key, or (no value) remove the key and everything below it.
using Change = std::pair<std::string, std::optional<std::string>>;

// {"a":{"b":1,"c":null}} becomes "a.b" = "1" and a removal of "a.c". An empty key marks the root,
// so top-level names get no leading dot. An empty object adds no change, so it leaves existing
// keys below its name alone.
void flatten(const nlohmann::json& node, const std::string& key, std::vector<Change>& changes) {
    if (node.is_object()) {
        for (const auto& [name, child] : node.items()) flatten(child, key.empty() ? name : key + "." + name, changes);
    } else if (node.is_null()) {
        changes.emplace_back(key, std::nullopt);
    } else {
        // dump would keep the quotes around a string, so strings are taken by value; numbers,
        // flags and arrays use their JSON text.
        changes.emplace_back(key, node.is_string() ? node.get<std::string>() : node.dump());
    }
}

std::optional<double> parseNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end is compared to refuse
    // "12abc". It also accepts "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

void warnNotA(std::string_view key, std::string_view what) {
    Log::warningf("settings: \"{}\" is not {}; using the default", key, what);
}

} // namespace

std::optional<std::string> Settings::loadFile(const std::filesystem::path& file) {
    return load(JsonFile::read(file));
}

std::optional<std::string> Settings::loadText(std::string_view json, std::string_view sourceName) {
    return load(JsonFile::parse(json, sourceName));
}

std::optional<std::string> Settings::load(const JsonFile& file) {
    if (!file.ok()) return "settings file " + file.error();
    const nlohmann::json& root = file.root();
    // Without this test a top-level array or number would be stored under the empty key.
    if (!root.is_object())
        return "settings file " + file.source() + ": the top level must be an object, not " + root.type_name();

    std::vector<Change> changes;
    flatten(root, "", changes);
    for (auto& [key, value] : changes) {
        if (value) {
            values_[key] = std::move(*value);
            continue;
        }
        // The dot limits the removal to real children: null for "ads" drops "ads.sdkKey" but keeps
        // "adsense". Keys with that prefix lie side by side in the sorted map, so the loop can
        // stop at the first that differs. The key itself is erased separately because it sorts
        // before the prefix.
        const std::string below = key + ".";
        values_.erase(key);
        for (auto it = values_.lower_bound(below); it != values_.end() && it->first.starts_with(below);)
            it = values_.erase(it);
    }
    return std::nullopt;
}

// "a=b=c" sets "a" to "b=c". The has test must come before set, after which the key would always
// be found.
std::optional<std::string> Settings::applyOverride(std::string_view assignment) {
    const auto equals = assignment.find('=');
    if (equals == std::string_view::npos)
        return "--set " + std::string(assignment) + ": expected key=value";
    if (equals == 0) return "--set " + std::string(assignment) + ": the key before '=' is empty";
    const std::string_view key = assignment.substr(0, equals);
    // Not an error: a build may read a key its files do not list yet. But a typo would
    // otherwise do nothing without a word.
    if (!has(key)) Log::warningf("settings: --set \"{}\": no settings file defines this key, so nothing may read it", key);
    set(key, assignment.substr(equals + 1));
    return std::nullopt;
}

void Settings::set(std::string_view key, std::string_view value) {
    if (auto it = values_.find(key); it != values_.end())
        it->second = value;
    else
        values_.emplace(key, value);
}

// The pointer leads into the map and holds until that key is erased, so the getters use it at once
// and do not keep it.
const std::string* Settings::find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

std::string Settings::getString(std::string_view key, std::string_view defaultValue) const {
    const std::string* text = find(key);
    return text ? *text : std::string(defaultValue);
}

int Settings::getInt(std::string_view key, int defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    const std::optional<double> number = parseNumber(*text);
    // Going through double lets "1e3" read as 1000 and "4.0" as 4, while "4.5" differs from its
    // truncation and fails. The range test must precede the cast, since converting a double
    // outside int's range is undefined.
    if (!number || std::trunc(*number) != *number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        warnNotA(key, "a whole number in range");
        return defaultValue;
    }
    return static_cast<int>(*number);
}

float Settings::getFloat(std::string_view key, float defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    const std::optional<double> number = parseNumber(*text);
    if (!number) {
        warnNotA(key, "a number");
        return defaultValue;
    }
    return static_cast<float>(*number);
}

// Spelling is exact: "True" or "yes" warns and gives the default.
bool Settings::getBool(std::string_view key, bool defaultValue) const {
    const std::string* text = find(key);
    if (!text) return defaultValue;
    if (*text == "true" || *text == "1") return true;
    if (*text == "false" || *text == "0") return false;
    warnNotA(key, "true, false, 1 or 0");
    return defaultValue;
}

Settings& Settings::global() {
    // Built on the first call, so code running during static initialisation can already use it.
    static Settings settings;
    return settings;
}

} // namespace engine
