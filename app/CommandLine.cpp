/*
 * Turns the argument list into a CommandLine in one pass from left to right, and builds the help
 * text. An option either sets a flag or takes the argument after it, and the first bad one ends
 * the parse with a message in `error` and no result. A repeated option keeps its last value,
 * except --config and --set, which gather theirs in order. The parser and the help text both read
 * the scene catalog, so the names accepted and the names listed stay the same.
 */
#include "app/CommandLine.h"

#include "scene/SceneCatalog.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace {

// Succeeds only if from_chars uses up the whole text: "12" passes, while "", " 12", "+12", "12x"
// and a number too large for T fail. `out` may be changed even on failure ("12x" leaves 12 there),
// so callers must drop it then.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, and the loop's own ++i then steps past it. The next argument
        // is taken whatever it looks like: in `--report --bot` the report path becomes "--bot" and
        // the bot stays off.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = fmt::format("{} needs a value", a);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Help is only a flag here, so a bad option after it still fails the parse.
        if (a == "--headless") cl.headless = true;
        else if (a == "--help" || a == "-h") cl.help = true;
        else if (a == "--bot") cl.bot = true;
        else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            // An explicit 0 is refused because in `frames` it means no limit, which is what
            // leaving the option out gives.
            if (!parseNumber(v, cl.frames) || cl.frames < 1) {
                error = fmt::format("--frames takes a whole number of frames above 0, not \"{}\"", v);
                return std::nullopt;
            }
        } else if (a == "--fixed-dt") {
            if (!value(v)) return std::nullopt;
            // from_chars also reads "nan" and "inf". NaN compares false with both bounds, so
            // without isfinite it would pass as a step.
            if (!parseNumber(v, cl.fixedDt) || !std::isfinite(cl.fixedDt) || cl.fixedDt <= 0.0 || cl.fixedDt > 1.0) {
                error = fmt::format("--fixed-dt takes seconds per frame above 0 and at most 1, not \"{}\"", v);
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Parsed into a local because the field is optional: 0 is a real seed, while an unset
            // field leaves the generator unseeded.
            unsigned s = 0;
            if (!parseNumber(v, s)) {
                error = fmt::format("--seed takes a whole number from 0 to 4294967295, not \"{}\"", v);
                return std::nullopt;
            }
            cl.seed = s;
        } else if (a == "--stages") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, cl.stages) || cl.stages < 1) {
                error = fmt::format("--stages takes a whole number of stages above 0, not \"{}\"", v);
                return std::nullopt;
            }
        } else if (a == "--report") {
            if (!value(cl.report)) return std::nullopt;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(cl.assetsDir)) return std::nullopt;
        } else if (a == "--config") {
            if (!value(v)) return std::nullopt;
            cl.configFiles.push_back(v);
        } else if (a == "--set") {
            if (!value(v)) return std::nullopt;
            cl.overrides.push_back(v);
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(cl.script)) return std::nullopt;
        } else if (a == "--record") {
            if (!value(cl.record)) return std::nullopt;
        } else if (a == "--dye") {
            if (!value(cl.dye)) return std::nullopt;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
            // Checked while parsing, so a mistyped name fails before settings are loaded or a
            // window opens.
            if (!findScene(cl.scene)) {
                std::string names;
                for (const auto& s : sceneCatalog()) names += (names.empty() ? "" : ", ") + s.name;
                error = fmt::format("there is no scene \"{}\" (scenes: {})", cl.scene, names);
                return std::nullopt;
            }
        } else {
            error = fmt::format("unknown option \"{}\" (see pourtide --help)", a);
            return std::nullopt;
        }
    }
    return cl;
}

std::string commandLineHelp() {
    std::string scenes;
    // The indent of 22 columns matches where the option descriptions start; names are padded to
    // 12.
    for (const auto& s : sceneCatalog()) scenes += fmt::format("                      {:<12} {}\n", s.name, s.description);
    // The text is a format string whose single {} takes the scene lines, so a literal brace added
    // to it must be doubled.
    return fmt::format(
        "usage: pourtide [options]\n"
        "  --headless          no window or sound device (offscreen GL, dummy audio)\n"
        "  --frames N          quit after N frames\n"
        "  --fixed-dt S        advance game and real time exactly S seconds per frame (deterministic runs)\n"
        "  --seed N            seed the game's random numbers\n"
        "  --data-dir DIR      where saved progress and SDK logs live (default $XDG_DATA_HOME/pourtide)\n"
        "  --assets DIR        the game's data folder (default: the build's copy of assets/)\n"
        "  --config FILE       settings file laid over assets/settings.json (repeatable)\n"
        "  --set KEY=VALUE     one setting, laid over the files (repeatable)\n"
        "  --screenshot PATH   write the last frame as PNG\n"
        "  --bot               play by itself through the real input path (--set bot.skill=0..1, default 1)\n"
        "  --stages N          quit once N stages are finished\n"
        "  --report FILE       write one JSON line per finished stage\n"
        "  --script FILE       replay recorded input (headless: at 1/60 s a frame unless --fixed-dt,\n"
        "                      and, without --frames, until the script ends)\n"
        "  --record FILE       write this run's finger input as a script when it ends\n"
        "  --dye PNG           dip-demo: dip into this picture (its alpha is the dye) instead of a scripted pour\n"
        "  --scene NAME        start another scene:\n{}",
        scenes);
}
