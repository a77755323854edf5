// Index of this file (sections marked "// ---- name"):
//   checks       kinds of JSON values, numbers that fit, paths that stay inside, hex colours
//   the reader   opening a file, where a field is, recording the first problem
//   fields       one value: text, path, number, whole number, flag, vector, colour
//   lists        texts and whole numbers through one template
//   nesting      arrays of objects and objects inside objects

#include "scene/JsonFieldReader.h"

#include "engine/platform/JsonFile.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

// ---- checks ---------------------------------------------------------------------------------

namespace {

// Gives the "found ..." half of a type message. Whole and fractional numbers share one wording, so
// 1.5 in a whole-number field reads "expected a whole number, found a number".
std::string kindOf(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a flag";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "text";
    if (j.is_array()) return "a list";
    return "an object";
}

// Plain functions with one signature, so that get() can take any of them as its `fits` pointer.
bool isNumber(const nlohmann::json& j) { return j.is_number(); }
bool isInteger(const nlohmann::json& j) { return j.is_number_integer(); }
bool isString(const nlohmann::json& j) { return j.is_string(); }
bool isBool(const nlohmann::json& j) { return j.is_boolean(); }
bool isArray(const nlohmann::json& j) { return j.is_array(); }
bool isObject(const nlohmann::json& j) { return j.is_object(); }
// For fields with more than one accepted form: get() then checks only presence and the caller
// checks the shape.
bool isAnything(const nlohmann::json&) { return true; }

// The library's get<int>() and get<float>() convert silently: 4294967297 becomes 1, 1e39 becomes
// infinity. These read the value only when the field's type can hold it.
std::optional<int> fittingInt(const nlohmann::json& j) {
    // The library keeps non-negative parsed numbers as unsigned. They are compared as such first,
    // because 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the
    // range check below.
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(value);
    }
    const auto value = j.get<std::int64_t>();
    // The comparison is made in 64 bits, before the narrowing cast: -2147483648 passes,
    // -2147483649 gives no value.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> fittingFloat(const nlohmann::json& j) {
    // Only overflow is refused. Lost precision is accepted: 16777217 comes back as 16777216.
    const auto value = static_cast<float>(j.get<double>());
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

const std::string kIntRange = fmt::format("a whole number from {} to {}", std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max());
const char* const kFloatRange = "a number within a float's range";

// A relative path that cannot climb out of the folder it is resolved against.
bool staysInside(const std::string& path) {
    // Judged on the text alone, without touching the disk. Any ".." part is refused, so "a/../b"
    // fails even though it would end up inside. An empty path passes; assetPath() deals with that
    // before calling.
    const std::filesystem::path p(path);
    if (p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

// Value of one hex digit in either case, or -1 for any other character, which the caller must test
// before combining digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<engine::Color> parseHexColor(const std::string& text) {
    // Only 7 or 9 characters pass, so the loop below finds both digits of each pair.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float c[4] = {0, 0, 0, 1};
    // Steps by digit pairs, with i / 2 as the component. "#FF8000" gives i = 0, 2, 4: FF is 1.0,
    // 80 is 128 / 255, about 0.502, and 00 is 0; at i = 6 the test 7 < 7 ends the loop and alpha
    // keeps its 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int hi = hexDigit(text[i + 1]);
        const int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
}

} // namespace

// ---- the reader -----------------------------------------------------------------------------

JsonFieldReader::JsonFieldReader(const std::filesystem::path& file)
    : source_(file.string()), error_(std::make_shared<std::string>()) {
    // When the file can't be read, the reader is still usable: its error is recorded and node_
    // gets no document, so get() returns null and the field methods hand back their fallbacks.
    engine::JsonFile parsed = engine::JsonFile::read(file);
    if (!parsed.ok()) {
        *error_ = parsed.error();
        return;
    }
    // The document lives on the heap under shared ownership, so node_ and the child readers'
    // pointers into it stay valid when a reader is copied.
    root_ = std::make_shared<nlohmann::json>(std::move(parsed.root()));
    node_ = root_.get();
}

// Takes a copy of the tree, so the caller's own may go away afterwards.
JsonFieldReader::JsonFieldReader(const nlohmann::json& root, std::string sourceName)
    : root_(std::make_shared<nlohmann::json>(root)), source_(std::move(sourceName)),
      error_(std::make_shared<std::string>()) {
    node_ = root_.get();
}

// For a child reader: it points into the parent's tree and shares the parent's error text, so a
// problem found at any depth shows at the top. It doesn't own the tree; forEach() and inside() set
// root_ right after this.
JsonFieldReader::JsonFieldReader(const nlohmann::json* node, std::string source, std::string path,
                       std::shared_ptr<std::string> error)
    : node_(node), source_(std::move(source)), path_(std::move(path)), error_(std::move(error)) {}

// Full name of a field for messages: "name" read under "stages[2]" gives "stages[2].name". An
// empty field means the node itself and gives "stages[2]".
std::string JsonFieldReader::where(const std::string& field) const {
    if (path_.empty()) return field;
    return field.empty() ? path_ : path_ + "." + field;
}

// Only the first problem is kept. Later calls change nothing, so callers may report again without
// hiding the original cause.
void JsonFieldReader::fail(const std::string& field, const std::string& what) {
    if (error_->empty()) *error_ = fmt::format("{}: {}: {}", source_, where(field), what);
}

// A field holding null counts as present. Nothing is recorded as a problem here.
bool JsonFieldReader::has(const std::string& field) const {
    return node_ && node_->is_object() && node_->contains(field);
}

// The lookup behind the field, list and nesting methods. Null means the caller should use its
// fallback, and whether that is an error is settled here: a missing field is one only when
// required, but a value of the wrong kind is one even in an optional field, null included.
const nlohmann::json* JsonFieldReader::get(const std::string& field, bool required, const char* expected,
                                      bool (*fits)(const nlohmann::json&)) {
    // Silent, because the constructor has already recorded why there is no document.
    if (!node_) return nullptr;
    if (!node_->is_object()) {
        fail("", fmt::format("expected an object, found {}", kindOf(*node_)));
        return nullptr;
    }
    auto it = node_->find(field);
    if (it == node_->end()) {
        if (required) fail(field, fmt::format("expected {}, but it is missing", expected));
        return nullptr;
    }
    if (!fits(*it)) {
        fail(field, fmt::format("expected {}, found {}", expected, kindOf(*it)));
        return nullptr;
    }
    // Points into the shared tree, so it is good only while root_ holds that tree.
    return &*it;
}

// ---- fields ---------------------------------------------------------------------------------

std::string JsonFieldReader::string(const std::string& field, const std::string& fallback, bool required) {
    const auto* j = get(field, required, "text", isString);
    // The fallback comes back after an error too, so the returned value alone doesn't tell whether
    // the field was good.
    return j ? j->get<std::string>() : fallback;
}

float JsonFieldReader::number(const std::string& field, float fallback, bool required) {
    const auto* j = get(field, required, "a number", isNumber);
    if (!j) return fallback;
    // The kind was right but the size may not be. The message then quotes the number as JSON,
    // since "found a number" would explain nothing.
    if (const auto value = fittingFloat(*j)) return *value;
    fail(field, fmt::format("expected {}, found {}", kFloatRange, j->dump()));
    return fallback;
}

int JsonFieldReader::integer(const std::string& field, int fallback, bool required) {
    // Goes by how the number is written: 3.0 is stored as a floating value and is refused, 3 is
    // accepted.
    const auto* j = get(field, required, "a whole number", isInteger);
    if (!j) return fallback;
    if (const auto value = fittingInt(*j)) return *value;
    fail(field, fmt::format("expected {}, found {}", kIntRange, j->dump()));
    return fallback;
}

std::string JsonFieldReader::assetPath(const std::string& field, bool required) {
    std::string path = string(field, {}, required);
    // string() returns empty for a missing field, a wrong kind and a written "". A missing
    // optional field stays quiet; for a wrong kind the fail() below has no effect, as string() has
    // already recorded the problem.
    if (path.empty()) {
        // Empty names no asset: the game would look it up by "" and show nothing in its place.
        if (has(field)) fail(field, "expected the name of a file in the data folder, found \"\"");
        return {};
    }
    if (!staysInside(path)) {
        fail(field, fmt::format("expected a path inside the data folder, found {}", engine::quotedForMessage(path)));
        return {};
    }
    // Returned as written: it is neither joined to the data folder nor looked up on disk here.
    return path;
}

bool JsonFieldReader::flag(const std::string& field, bool fallback, bool required) {
    const auto* j = get(field, required, "true or false", isBool);
    return j ? j->get<bool>() : fallback;
}

glm::vec3 JsonFieldReader::vec3(const std::string& field, glm::vec3 fallback, bool required) {
    const auto* j = get(field, required, "a list of 3 numbers", isArray);
    if (!j) return fallback;
    // The size is tested first because indexing a const array past its end is undefined; the ||
    // chain stops before that can happen.
    if (j->size() != 3 || !(*j)[0].is_number() || !(*j)[1].is_number() || !(*j)[2].is_number()) {
        fail(field, "expected a list of 3 numbers");
        return fallback;
    }
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        const auto value = fittingFloat((*j)[i]);
        if (!value) {
            // Names the component, as in "offset[1]", and drops the whole vector, so a half-read
            // one is never returned.
            fail(fmt::format("{}[{}]", field, i), fmt::format("expected {}, found {}", kFloatRange, (*j)[i].dump()));
            return fallback;
        }
        out[i] = *value;
    }
    return out;
}

engine::Color JsonFieldReader::color(const std::string& field, engine::Color fallback, bool required) {
    // Two kinds are allowed, so the shape is checked below. This text is used only when a required
    // colour is missing.
    const auto* j = get(field, required, "a colour (\"#RRGGBB\" or [r, g, b, a])", isAnything);
    if (!j) return fallback;
    if (j->is_string()) {
        // A text that doesn't parse falls through to the shared message at the end, as a list of
        // the wrong length does.
        if (auto c = parseHexColor(j->get<std::string>())) return *c;
    } else if (j->is_array() && (j->size() == 3 || j->size() == 4)) {
        float c[4] = {0, 0, 0, 1};
        bool good = true;
        // Once `good` is false it stays false and no further element is converted; get<float>()
        // would throw on text. The range test also refuses 1e39, which converts to infinity. Three
        // components leave alpha at 1.
        for (std::size_t i = 0; i < j->size(); ++i) {
            good = good && (*j)[i].is_number();
            if (good) c[i] = (*j)[i].get<float>();
            good = good && c[i] >= 0.0f && c[i] <= 1.0f;
        }
        if (good) return engine::Color(c[0], c[1], c[2], c[3]);
    }
    fail(field, "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)] with components from 0 to 1");
    return fallback;
}

// ---- lists ----------------------------------------------------------------------------------

template <typename T, typename ReadElement>
std::vector<T> JsonFieldReader::list(const std::string& field, bool required, const char* expected,
                                     ReadElement readElement) {
    // All or nothing: one bad element empties the result and is named by its index. A missing
    // optional list is empty as well, but without an error. `readElement` returns no value and
    // fills `problem` to reject an element.
    std::vector<T> out;
    const auto* j = get(field, required, expected, isArray);
    if (!j) return out;
    for (std::size_t i = 0; i < j->size(); ++i) {
        std::string problem;
        std::optional<T> value = readElement((*j)[i], problem);
        if (!value) {
            fail(fmt::format("{}[{}]", field, i), problem);
            return {};
        }
        out.push_back(std::move(*value));
    }
    return out;
}

std::vector<std::string> JsonFieldReader::strings(const std::string& field, bool required) {
    return list<std::string>(field, required, "a list of texts",
                             [](const nlohmann::json& e, std::string& problem) -> std::optional<std::string> {
                                 if (e.is_string()) return e.get<std::string>();
                                 problem = fmt::format("expected text, found {}", kindOf(e));
                                 return std::nullopt;
                             });
}

std::vector<int> JsonFieldReader::integers(const std::string& field, bool required) {
    // Elements pass the same two tests as integer(), kind and then range, so a list can't let
    // through a number that a single field would refuse.
    return list<int>(field, required, "a list of whole numbers",
                     [](const nlohmann::json& e, std::string& problem) -> std::optional<int> {
                         if (!e.is_number_integer()) {
                             problem = fmt::format("expected a whole number, found {}", kindOf(e));
                             return std::nullopt;
                         }
                         const auto value = fittingInt(e);
                         if (!value) problem = fmt::format("expected {}, found {}", kIntRange, e.dump());
                         return value;
                     });
}

// ---- nesting --------------------------------------------------------------------------------

void JsonFieldReader::forEach(const std::string& field, const std::function<void(JsonFieldReader&, std::size_t)>& read,
                         bool required) {
    // Calls `read` once per element, in file order, with a reader placed on that element. An
    // absent optional list means no calls.
    const auto* j = get(field, required, "a list", isArray);
    if (!j) return;
    // ok() is asked before each element, so a problem recorded by `read` ends the walk. One
    // recorded before this call, by any reader sharing the error text, means no element is read.
    for (std::size_t i = 0; i < j->size() && ok(); ++i) {
        JsonFieldReader child(&(*j)[i], source_, fmt::format("{}[{}]", where(field), i), error_);
        // Gives the child a share in the tree, so a copy of it kept by `read` still points at live
        // data after this reader is gone.
        child.root_ = root_;
        if (!(*j)[i].is_object()) {
            // The child's path already ends in the index, so the empty field name yields
            // "stages[2]".
            child.fail("", fmt::format("expected an object, found {}", kindOf((*j)[i])));
            return;
        }
        // The child lasts for this pass only; `read` must not keep a reference to it.
        read(child, i);
    }
}

// Runs `read` at most once. For an absent optional object it isn't called, so whatever it would
// have set keeps its earlier value.
void JsonFieldReader::inside(const std::string& field, const std::function<void(JsonFieldReader&)>& read, bool required) {
    const auto* j = get(field, required, "an object", isObject);
    if (!j) return;
    // The path grows by one name, so "tint" read inside "sky" is reported as "sky.tint".
    JsonFieldReader child(j, source_, where(field), error_);
    child.root_ = root_;
    read(child);
}
