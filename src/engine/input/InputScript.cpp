/*
 * Reads and writes pointer scripts as text: a header line, one line per event, and an optional end
 * line. `load` reads the file and passes its text to `parse`, where a `Reader` checks one line at
 * a time and stops at the first error, giving source, line number and what was expected. The
 * reader carries the last time and the set of held fingers from line to line, so it can reject
 * events that are out of order. `format` writes the same layout back and `save` stores it.
 */
#include "engine/input/InputScript.h"

#include "engine/platform/JsonFile.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {
namespace {

constexpr std::string_view HEADER = "pourtide-input";

// Splits on spaces and tabs, and runs of them give no empty words. The results are views into
// `line`, so its text must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <typename T>
bool number(std::string_view text, T& out) {
    // The whole word must be consumed: "12" parses, while "12x" stops at the x and fails.
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

const char* kindName(PointerEvent::Kind kind) {
    switch (kind) {
    case PointerEvent::Kind::Down: return "down";
    case PointerEvent::Kind::Move: return "move";
    case PointerEvent::Kind::Up: return "up";
    }
    return "move";
}

// Reads one script line by line; each check names what the line should have held.
class Reader {
public:
    // Keeps references to both strings, so they must outlive the reader. It serves a single
    // `read`, which moves the script out at the end.
    Reader(const std::string& source, std::string& error) : source_(source), error_(error) {}

    std::optional<InputScript> read(std::string_view text) {
        bool headerSeen = false;
        std::size_t lineNumber = 0;
        // With no newline left, `newline` is the text size and `at` goes one past it, which ends
        // the loop. For "ab\ncd" `at` goes 0, 3, 6. The `<=` lets empty text through as one blank
        // line.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t newline = std::min(text.find('\n', at), text.size());
            std::string_view line = text.substr(at, newline - at);
            at = newline + 1;
            ++lineNumber;
            line_ = lineNumber;
            // Comments are cut before the words are split, so a line holding only a comment counts
            // as blank but still advances the line number.
            if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            // Accepts files with Windows line endings; the last word would otherwise carry the
            // carriage return.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const auto w = words(line);
            if (w.empty()) continue;
            // Blank and comment lines were skipped above, so they may still follow the end line.
            if (ended_) {
                fail("nothing after the end line", w.front());
                return std::nullopt;
            }
            if (!headerSeen) {
                int version = 0;
                if (w.size() != 2 || w[0] != HEADER || !number(w[1], version)) {
                    fail(fmt::format("the header \"{} {}\"", HEADER, InputScript::VERSION), line);
                    return std::nullopt;
                }
                if (version != InputScript::VERSION) {
                    fail(fmt::format("format version {}", InputScript::VERSION), w[1]);
                    return std::nullopt;
                }
                headerSeen = true;
                continue;
            }
            if (!(w.front() == "end" ? readEnd(w) : readEvent(w))) return std::nullopt;
        }
        // Reached when the text held nothing but blank lines and comments.
        if (!headerSeen) {
            line_ = 1;
            fail(fmt::format("the header \"{} {}\"", HEADER, InputScript::VERSION), "an empty file");
            return std::nullopt;
        }
        return std::move(script_);
    }

private:
    bool readEnd(const std::vector<std::string_view>& w) {
        double seconds = 0.0;
        if (w.size() != 2) return fail("\"end <seconds>\"", fmt::format("{} words", w.size()));
        // Goes through the same check as event times, so an end before the last event is an error:
        // after an event at 2.5, "end 2" fails and "end 3" passes.
        if (!readTime(w[1], seconds)) return false;
        script_.setDuration(seconds);
        ended_ = true;
        return true;
    }

    bool readEvent(const std::vector<std::string_view>& w) {
        if (w.size() != 5)
            return fail("\"<seconds> down|move|up <finger> <x> <y>\"", fmt::format("{} words", w.size()));
        ScriptedPointer e;
        if (!readTime(w[0], e.time)) return false;
        if (w[1] == "down") e.kind = PointerEvent::Kind::Down;
        else if (w[1] == "move") e.kind = PointerEvent::Kind::Move;
        else if (w[1] == "up") e.kind = PointerEvent::Kind::Up;
        else return fail("down, move or up", w[1]);
        // Parsing into an int also rejects fractions such as "1.5" and values too large for the
        // type.
        if (!number(w[2], e.finger) || e.finger < 0) return fail("a finger id (a whole number from 0)", w[2]);
        if (!readFraction(w[3], e.position.x) || !readFraction(w[4], e.position.y)) return false;

        // Each finger must alternate between down and up, with moves only in between. The set is
        // updated after both checks, so they see the state before this line.
        const bool held = down_.count(e.finger) > 0;
        if (e.kind == PointerEvent::Kind::Down && held)
            return fail(fmt::format("finger {} to be lifted before it goes down again", e.finger), w[1]);
        if (e.kind != PointerEvent::Kind::Down && !held)
            return fail(fmt::format("finger {} to go down before it moves or lifts", e.finger), w[1]);
        if (e.kind == PointerEvent::Kind::Down) down_.insert(e.finger);
        if (e.kind == PointerEvent::Kind::Up) down_.erase(e.finger);
        script_.add(e);
        return true;
    }

    bool readTime(std::string_view text, double& seconds) {
        // The finite check is needed because `from_chars` also accepts "inf" and "nan", and a NaN
        // would pass both comparisons.
        if (!number(text, seconds) || !std::isfinite(seconds) || seconds < 0.0)
            return fail("seconds (a number from 0)", text);
        // Equal times are allowed, so several events can share one frame.
        if (seconds < last_) return fail(fmt::format("seconds from {} on (times never run back)", last_), text);
        last_ = seconds;
        return true;
    }

    bool readFraction(std::string_view text, float& out) {
        if (!number(text, out) || !std::isfinite(out) || out < 0.0f || out > 1.0f)
            return fail("a screen position from 0 to 1", text);
        return true;
    }

    // Returns false in every case, so a check can report and leave in one statement.
    bool fail(std::string_view expected, std::string_view found) {
        error_ = fmt::format("{}:{}: expected {}, found {}", source_, line_, expected, quotedForMessage(found));
        return false;
    }

    const std::string& source_;
    std::string& error_;
    InputScript script_;
    std::set<int> down_;
    std::size_t line_ = 0;
    double last_ = 0.0;
    bool ended_ = false;
};

} // namespace

// The script comes back only if every line passed; otherwise the result is empty and `error` holds
// the message. On success `error` is left untouched.
std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& source, std::string& error) {
    return Reader(source, error).read(text);
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    // Binary mode leaves line endings as they are; the reader strips the carriage returns itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = fmt::format("{}: cannot read the input script", file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

// Times are printed with enough digits to read back as the same double. Positions are rounded to
// five decimals, a step of about 0.02 pixels on a 1920 pixel side.
std::string InputScript::format() const {
    std::string out = fmt::format("{} {}\n# seconds  kind  finger  x  y   (x, y: fractions of the window from its bottom left)\n",
                                  HEADER, VERSION);
    for (const ScriptedPointer& e : events_)
        out += fmt::format("{} {} {} {:.5f} {:.5f}\n", e.time, kindName(e.kind), e.finger, e.position.x, e.position.y);
    if (end_) out += fmt::format("end {}\n", *end_);
    return out;
}

bool InputScript::save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << format();
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // below. A failed open also ends up there.
    out.close();
    if (!out) {
        error = fmt::format("{}: cannot write the input script", file.string());
        return false;
    }
    return true;
}

// Appends without checking order or range; callers must add events in time order, since `duration`
// takes the last one as the latest.
void InputScript::add(const ScriptedPointer& event) { events_.push_back(event); }

double InputScript::duration() const {
    const double last = events_.empty() ? 0.0 : events_.back().time;
    return end_ ? std::max(*end_, last) : last;
}

} // namespace engine
