/*
 * Turns a JSON document into an AnimatorController, and holds the lookups and key sampling that
 * playback uses. Parameters are read first, then clips, states, the default state and transitions,
 * because later sections name things from earlier ones and those names become indices. The reader
 * keeps the first problem and hands back fallback values, so the code runs on without exceptions
 * of its own until the next ok() test. A recorded problem means no controller is returned; one
 * that is returned meets rules Animator counts on without testing, such as keys in time order and
 * looping clips longer than 0.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/platform/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;

// One row of a table pairing a spelling in the file with its enum value. choice() searches the
// table and namesOf() lists it in messages, so a new row is both accepted and reported.
template <typename E>
struct Named {
    const char* name;
    E value;
};

// The size must match the rows in this table and those below: with a row too few, the last entry
// would have a null name, which namesOf() and choice() would then read as text.
constexpr std::array<Named<AnimProperty>, 6> PROPERTIES{{
    {"position.x", AnimProperty::PositionX}, {"position.y", AnimProperty::PositionY}, {"scale", AnimProperty::Scale},
    {"rotation", AnimProperty::Rotation},    {"alpha", AnimProperty::Alpha},          {"active", AnimProperty::Active},
}};
constexpr std::array<Named<AnimParameterType>, 4> PARAMETER_TYPES{{
    {"int", AnimParameterType::Int}, {"float", AnimParameterType::Float},
    {"bool", AnimParameterType::Bool}, {"trigger", AnimParameterType::Trigger},
}};
constexpr std::array<Named<AnimConditionMode>, 6> CONDITION_MODES{{
    {"equals", AnimConditionMode::Equals}, {"notEqual", AnimConditionMode::NotEqual},
    {"greater", AnimConditionMode::Greater}, {"less", AnimConditionMode::Less},
    {"if", AnimConditionMode::If}, {"ifNot", AnimConditionMode::IfNot},
}};
constexpr std::array<Named<Ease>, 13> EASES{{
    {"linear", Ease::Linear},     {"inSine", Ease::InSine},     {"outSine", Ease::OutSine},
    {"inOutSine", Ease::InOutSine}, {"inQuad", Ease::InQuad},   {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
    {"inOutCubic", Ease::InOutCubic}, {"inBack", Ease::InBack}, {"outBack", Ease::OutBack},
    {"outElastic", Ease::OutElastic},
}};

// Joins the spellings for a message, such as "int, float, bool, trigger".
template <typename E, std::size_t N>
std::string namesOf(const std::array<Named<E>, N>& table) {
    std::string names;
    for (const auto& entry : table) names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

std::string kindOf(const json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a flag";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "text";
    if (value.is_array()) return "a list";
    return "an object";
}

// Walks the document, recording the first problem as "SOURCE: field.path: expected …, found …".
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Names from the file are quoted in messages; a control character in one (a "\n" in a clip's
    // name) is written as an escape, so the message stays one line.
    void fail(const std::string& path, const std::string& what) {
        // Later problems are dropped because they may merely follow from the fallback value that
        // the first one left behind.
        if (!error_.empty()) return;
        for (const char c : fmt::format("{}: {}: {}", source_, path, what)) {
            // Goes byte by byte: a line break comes out as \x0a, while bytes from 0x80 up pass
            // unchanged, so UTF-8 names stay readable.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) error_ += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
            else error_ += c;
        }
    }
    // `path` is the object's own path with a trailing dot ("clips.A.tracks[0].", "" for the top).
    const json* get(const json& object, const std::string& path, const char* key, bool required) {
        // An optional key of something that is not an object counts as absent; a required one is a
        // problem, reported at the object's own path without its trailing dot ("clips.A." gives
        // "clips.A"). The pointer returned leads into the document and lives no longer than it
        // does. A key whose value is null counts as present.
        if (!object.is_object()) {
            if (required) fail(path.empty() ? "(top)" : path.substr(0, path.size() - 1), "expected an object, found " + kindOf(object));
            return nullptr;
        }
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(path + key, "expected a value, found none");
            return nullptr;
        }
        return &*it;
    }
    // A field is required exactly when no fallback is given. Flags read as 1 or 0, so the default
    // of a bool parameter can be written as true or false.
    float number(const json& object, const std::string& path, const char* key, std::optional<float> fallback) {
        const json* v = get(object, path, key, !fallback);
        if (!v) return fallback.value_or(0.0f);
        if (v->is_boolean()) return v->get<bool>() ? 1.0f : 0.0f;
        // Tested as a double, before the value is narrowed to float.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || std::abs(v->get<double>()) > 1e9) {
            fail(path + key, "expected a number, found " + kindOf(*v));
            return fallback.value_or(0.0f);
        }
        return v->get<float>();
    }
    std::string text(const json& object, const std::string& path, const char* key, std::optional<std::string> fallback) {
        const json* v = get(object, path, key, !fallback);
        if (!v) return fallback.value_or("");
        if (!v->is_string()) {
            fail(path + key, "expected text, found " + kindOf(*v));
            return fallback.value_or("");
        }
        return v->get<std::string>();
    }
    // The match is exact, case included. Without one, the first entry is returned merely to give
    // the caller a valid enum value until it tests ok(). If name is empty because text() has just
    // failed, the problem recorded there stands and this one is ignored.
    template <typename E, std::size_t N>
    E choice(const std::string& field, const std::string& name, const std::array<Named<E>, N>& table) {
        for (const auto& entry : table)
            if (name == entry.name) return entry.value;
        fail(field, fmt::format("expected one of {}, found \"{}\"", namesOf(table), name));
        return table.front().value;
    }
    const json& list(const json& object, const std::string& path, const char* key, bool required) {
        // Returned by reference when the list is absent or of the wrong kind, so it must outlive
        // the call; callers then loop zero times.
        static const json empty = json::array();
        const json* v = get(object, path, key, required);
        if (!v) return empty;
        if (!v->is_array()) {
            fail(path + key, "expected a list, found " + kindOf(*v));
            return empty;
        }
        return *v;
    }

private:
    std::string source_;
    std::string error_;
};

// An absent target reads as empty text, the path that Animator resolves to its own object. A track
// needs at least one key.
void readTrack(Reader& in, const json& t, const std::string& at, AnimTrack& track) {
    track.target = in.text(t, at, "target", std::string());
    track.property = in.choice(at + "property", in.text(t, at, "property", std::nullopt), PROPERTIES);
    const json& keys = in.list(t, at, "keys", true);
    if (in.ok() && keys.empty()) in.fail(at + "keys", "expected at least one key, found none");
    for (std::size_t k = 0; k < keys.size() && in.ok(); ++k) {
        const std::string field = fmt::format("{}keys[{}]", at, k);
        const json& key = keys[k];
        // The size is tested before the elements, as key[0] and key[1] may be read only if they
        // exist.
        if (!key.is_array() || key.size() < 2 || key.size() > 3 || !key[0].is_number() ||
            !(key[1].is_number() || key[1].is_boolean()) || (key.size() == 3 && !key[2].is_string())) {
            in.fail(field, "expected [time, value] or [time, value, \"easing\"], found " + kindOf(key));
            return;
        }
        AnimKey parsed;
        parsed.time = key[0].get<float>();
        parsed.value = key[1].is_boolean() ? (key[1].get<bool>() ? 1.0f : 0.0f) : key[1].get<float>();
        if (key.size() == 3) parsed.ease = in.choice(field, key[2].get<std::string>(), EASES);
        // Equal times are allowed: two keys at 1 s with values 0 and 5 make a jump, and a sample
        // at exactly 1 s gives 5.
        if (!std::isfinite(parsed.time) || parsed.time < 0.0f || !std::isfinite(parsed.value))
            in.fail(field, "expected a time of 0 or more and a finite value");
        else if (!track.keys.empty() && parsed.time < track.keys.back().time)
            in.fail(field, fmt::format("expected keys in time order, but {} comes after {}", parsed.time,
                                       track.keys.back().time));
        track.keys.push_back(parsed);
    }
}

void readClip(Reader& in, const std::string& name, const json& c, AnimationClip& clip) {
    const std::string at = "clips." + name + ".";
    clip.name = name;
    // get() has to come first, as indexing a const document by an absent key is undefined. A value
    // that is not a flag reads as false here and is not reported.
    clip.loop = in.get(c, at, "loop", false) && c["loop"].is_boolean() && c["loop"].get<bool>();
    const json& tracks = in.list(c, at, "tracks", false);
    // Grows to the latest key or event time of the clip. It is the duration when the file gives
    // none, and the least the file may give.
    float lastKey = 0.0f;
    for (std::size_t i = 0; i < tracks.size() && in.ok(); ++i) {
        AnimTrack track;
        readTrack(in, tracks[i], fmt::format("{}tracks[{}].", at, i), track);
        if (!track.keys.empty()) lastKey = std::max(lastKey, track.keys.back().time);
        clip.tracks.push_back(std::move(track));
    }
    const json& events = in.list(c, at, "events", false);
    for (std::size_t i = 0; i < events.size() && in.ok(); ++i) {
        const std::string eventAt = fmt::format("{}events[{}].", at, i);
        AnimEvent event{in.number(events[i], eventAt, "time", std::nullopt), in.text(events[i], eventAt, "method", std::nullopt)};
        if (event.time < 0.0f) in.fail(eventAt + "time", fmt::format("expected a time of 0 or more, found {}", event.time));
        if (in.ok() && event.method.empty()) in.fail(eventAt + "method", "expected a method name, found empty text");
        lastKey = std::max(lastKey, event.time);
        clip.events.push_back(std::move(event));
    }
    // With a last key at 1.5 s and an event at 2 s, an absent duration becomes 2, and a given 1.8
    // is refused because playback would never reach that event's time within the clip.
    clip.duration = in.number(c, at, "duration", lastKey);
    if (in.ok() && clip.duration < lastKey)
        in.fail(at + "duration", fmt::format("expected at least {} (its last key or event), found {}", lastKey, clip.duration));
    // Animator divides by the duration of a looping clip to count and wrap its loops.
    if (in.ok() && clip.loop && clip.duration <= 0.0f)
        in.fail(at + "duration", "expected a looping clip to last longer than 0");
    // Animator collects events in list order, so sorting here makes them fire in time order. The
    // sort is stable: events at the same time keep the order of the file.
    std::stable_sort(clip.events.begin(), clip.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// Needs the parameters to have been read, as it turns the name into an index through the name's
// hash. Several conditions on one transition must all hold.
void readCondition(Reader& in, AnimatorController& c, const json& j, const std::string& at, AnimTransition& transition) {
    const std::string name = in.text(j, at, "parameter", std::nullopt);
    AnimCondition condition;
    condition.parameter = c.findParameter(Animator::stringToHash(name));
    if (in.ok() && condition.parameter < 0) {
        in.fail(at + "parameter", fmt::format("expected a declared parameter, found \"{}\"", name));
        return;
    }
    if (!in.ok()) return;
    const AnimParameterType type = c.parameters[static_cast<std::size_t>(condition.parameter)].type;
    const bool numeric = type == AnimParameterType::Int || type == AnimParameterType::Float;
    // The default mode depends on the type: "equals" for numbers, "if" for flags and triggers. The
    // test below refuses "equals" for a Float, so a condition on a Float has to name its mode.
    condition.mode = in.choice(at + "mode", in.text(j, at, "mode", numeric ? "equals" : "if"), CONDITION_MODES);
    // An Int takes the four comparisons, a Float only greater and less, a Bool "if" and "ifNot", a
    // trigger only "if". The <= tests lean on the order in which AnimConditionMode declares its
    // values, so reordering that enum changes what is accepted.
    const bool fits = numeric ? (condition.mode <= AnimConditionMode::Less && !(type == AnimParameterType::Float && condition.mode <= AnimConditionMode::NotEqual))
                              : (condition.mode == AnimConditionMode::If || (type == AnimParameterType::Bool && condition.mode == AnimConditionMode::IfNot));
    if (in.ok() && !fits) in.fail(at + "mode", fmt::format("expected a mode that tests a parameter of {}'s type", name));
    // Numbers must come with a value to compare against; for flags and triggers a "value" in the
    // file is not read.
    if (numeric) condition.threshold = in.number(j, at, "value", std::nullopt);
    transition.conditions.push_back(condition);
}

} // namespace

// Holds the first value before the first key and the last value after the last. In between, the
// easing is that of the key being approached, so the first key's easing has no effect. With linear
// keys of 10 at 1 s and 30 at 3 s, a time of 1.5 s is a quarter of the way and gives 15.
float AnimTrack::sample(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (time < keys[k].time) {
            const AnimKey& a = keys[k - 1];
            const AnimKey& b = keys[k];
            // Never divides by zero: the keys before b were passed because time is not below
            // theirs, and time is below b's, so b.time is greater than a.time.
            const float t = (time - a.time) / (b.time - a.time);
            return a.value + (b.value - a.value) * evaluate(b.ease, t);
        }
    }
    return keys.back().value;
}

// Returns the index, which Animator also uses for its own list of values, or -1. Ids are unique in
// a built controller, so the first match is the only one.
int AnimatorController::findParameter(int id) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

namespace {

std::shared_ptr<AnimatorController> build(const JsonFile& file, std::string& error) {
    if (!file.ok()) {
        error = file.error();
        return nullptr;
    }
    const json& root = file.root();
    const std::string& sourceName = file.source();
    Reader in{sourceName};
    auto c = std::make_shared<AnimatorController>();
    // The file name without folder and extension: "ui/bubbles.json" gives "bubbles".
    c->name = std::filesystem::path(sourceName).stem().string();
    if (!root.is_object()) in.fail("(top)", "expected an object, found " + kindOf(root));

    const json& parameters = in.list(root, "", "parameters", false);
    for (std::size_t i = 0; i < parameters.size() && in.ok(); ++i) {
        const std::string at = fmt::format("parameters[{}].", i);
        AnimParameter p;
        p.name = in.text(parameters[i], at, "name", std::nullopt);
        p.id = Animator::stringToHash(p.name);
        p.type = in.choice(at + "type", in.text(parameters[i], at, "type", std::nullopt), PARAMETER_TYPES);
        p.defaultValue = in.number(parameters[i], at, "default", 0.0f);
        // Compares ids and not spellings, so two different names that hash to the same id are
        // refused as well. The test comes before the push, or the parameter would find itself.
        if (in.ok() && c->findParameter(p.id) >= 0) in.fail(at + "name", fmt::format("expected a new name, found \"{}\" again", p.name));
        c->parameters.push_back(std::move(p));
    }

    // Grows in step with c->clips, so a name's position here is the clip's index there.
    std::vector<std::string> clipNames;
    if (const json* clips = in.get(root, "", "clips", true); clips && in.ok()) {
        if (!clips->is_object()) in.fail("clips", "expected an object of clips by name, found " + kindOf(*clips));
        else
            for (auto it = clips->begin(); it != clips->end() && in.ok(); ++it) {
                AnimationClip clip;
                readClip(in, it.key(), it.value(), clip);
                clipNames.push_back(it.key());
                c->clips.push_back(std::move(clip));
            }
    }

    const json& states = in.list(root, "", "states", true);
    // Animator enters the default state without asking whether there is one, so an empty list
    // cannot be let through.
    if (in.ok() && states.empty()) in.fail("states", "expected at least one state, found none");
    for (std::size_t i = 0; i < states.size() && in.ok(); ++i) {
        const std::string at = fmt::format("states[{}].", i);
        AnimState s;
        s.name = in.text(states[i], at, "name", std::nullopt);
        const std::string clip = in.text(states[i], at, "clip", std::nullopt);
        const auto found = std::find(clipNames.begin(), clipNames.end(), clip);
        if (in.ok() && found == clipNames.end()) in.fail(at + "clip", fmt::format("expected the name of a clip, found \"{}\"", clip));
        if (in.ok() && c->findState(s.name) >= 0) in.fail(at + "name", fmt::format("expected a new name, found \"{}\" again", s.name));
        // For a name that was not found this is one past the last clip, but the problem recorded
        // above keeps such a controller from being returned.
        s.clip = static_cast<int>(found - clipNames.begin());
        c->states.push_back(std::move(s));
    }
    // When the field is absent, defaultState keeps the value a new controller starts with.
    if (in.ok() && in.get(root, "", "defaultState", false)) {
        const std::string name = in.text(root, "", "defaultState", std::nullopt);
        c->defaultState = c->findState(name);
        if (in.ok() && c->defaultState < 0) in.fail("defaultState", fmt::format("expected the name of a state, found \"{}\"", name));
    }

    const json& transitions = in.list(root, "", "transitions", false);
    for (std::size_t i = 0; i < transitions.size() && in.ok(); ++i) {
        const std::string at = fmt::format("transitions[{}].", i);
        const json& j = transitions[i];
        AnimTransition t;
        const std::string from = in.text(j, at, "from", std::nullopt);
        const std::string to = in.text(j, at, "to", std::nullopt);
        // -1 stands for "any" and is also what findState() returns for an unknown name, so the
        // test below has to look at the text too. As the word is taken, a state called "any"
        // cannot be named as a source.
        t.from = from == "any" ? -1 : c->findState(from);
        t.to = c->findState(to);
        if (in.ok() && from != "any" && t.from < 0) in.fail(at + "from", fmt::format("expected \"any\" or a state, found \"{}\"", from));
        if (in.ok() && t.to < 0) in.fail(at + "to", fmt::format("expected a state, found \"{}\"", to));
        t.duration = in.number(j, at, "duration", 0.0f);
        // A negative exitTime means there is none: conditionsHold() looks at it only from 0 up.
        t.exitTime = in.number(j, at, "exitTime", -1.0f);
        if (in.ok() && t.duration < 0.0f) in.fail(at + "duration", fmt::format("expected 0 or more seconds, found {}", t.duration));
        const json& conditions = in.list(j, at, "conditions", false);
        for (std::size_t k = 0; k < conditions.size() && in.ok(); ++k)
            readCondition(in, *c, conditions[k], fmt::format("{}conditions[{}].", at, k), t);
        // Without either it would fire on every frame.
        if (in.ok() && t.conditions.empty() && t.exitTime < 0.0f)
            in.fail(at + "conditions", "expected at least one condition or an exitTime, found neither");
        // The order of the file is kept and sets precedence, as Animator takes the first
        // transition that holds.
        c->transitions.push_back(std::move(t));
    }

    // Readers go on to their next ok() test after a problem, so the controller may be half filled
    // by now; it is dropped here as a whole.
    if (!in.ok()) {
        error = in.error();
        return nullptr;
    }
    return c;
}

} // namespace

// Null means failure, with the reason in error. On success error is left as it was, so callers
// should test the pointer and not the text.
std::shared_ptr<AnimatorController> AnimatorController::load(const std::filesystem::path& file, std::string& error) {
    return build(JsonFile::read(file), error);
}

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, std::string_view sourceName,
                                                              std::string& error) {
    return build(JsonFile::parse(text, sourceName), error);
}

} // namespace engine
