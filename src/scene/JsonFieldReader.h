#pragma once
// JsonFieldReader — reads one JSON data file of assets/ and says exactly what is wrong with it.
//
// Getters take a field name, read it from the current object and, when it is missing or of the
// wrong kind, record "FILE: path.to.field: expected ..., found ..." (the first problem only) and
// return a default, so a loader reads every field straight through and checks `ok()` at the end.
#include "engine/core/Color.h"

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class JsonFieldReader {
public:
    // Reads the file through engine::JsonFile (its size and nesting limits); a missing, unreadable
    // or malformed file is recorded as the error.
    explicit JsonFieldReader(const std::filesystem::path& file);
    JsonFieldReader(const nlohmann::json& root, std::string sourceName);

    bool ok() const { return error_->empty(); }
    const std::string& error() const { return *error_; }
    // Records a problem found by the loader itself (for the field `field` of the current object).
    void fail(const std::string& field, const std::string& what);

    bool has(const std::string& field) const;
    std::string string(const std::string& field, const std::string& fallback = {}, bool required = true);
    // Text naming a file of the data folder: a relative path without "..", not empty.
    std::string assetPath(const std::string& field, bool required = true);
    // Any number that a float holds (1e39 is refused rather than read as infinity).
    float number(const std::string& field, float fallback = 0.0f, bool required = true);
    // A whole number that an int holds (4294967297 is refused rather than wrapped to 1).
    int integer(const std::string& field, int fallback = 0, bool required = true);
    bool flag(const std::string& field, bool fallback = false, bool required = true);
    glm::vec3 vec3(const std::string& field, glm::vec3 fallback = glm::vec3(0.0f), bool required = true);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with components 0..1.
    engine::Color color(const std::string& field, engine::Color fallback = {}, bool required = true);
    std::vector<std::string> strings(const std::string& field, bool required = true);
    std::vector<int> integers(const std::string& field, bool required = true);

    // Calls `read` with the reader inside each element of the array `field` (objects only).
    void forEach(const std::string& field, const std::function<void(JsonFieldReader&, std::size_t index)>& read,
                 bool required = true);
    // Calls `read` with the reader inside the object `field`.
    void inside(const std::string& field, const std::function<void(JsonFieldReader&)>& read, bool required = true);

private:
    JsonFieldReader(const nlohmann::json* node, std::string source, std::string path, std::shared_ptr<std::string> error);
    const nlohmann::json* get(const std::string& field, bool required, const char* expected, bool (*fits)(const nlohmann::json&));
    std::string where(const std::string& field) const;
    // A list of `T`: `readElement(element, problem)` gives each value, or nothing with the problem.
    template <typename T, typename ReadElement>
    std::vector<T> list(const std::string& field, bool required, const char* expected, ReadElement readElement);

    std::shared_ptr<nlohmann::json> root_; // shared by the readers of one file
    const nlohmann::json* node_ = nullptr;
    std::string source_;
    std::string path_;
    std::shared_ptr<std::string> error_;   // the first problem of the file
};
