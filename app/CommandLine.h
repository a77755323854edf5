#pragma once
// CommandLine — the options of the `pourtide` command.
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    bool help = false;
    long long frames = 0;          // 0: run until the window closes
    double fixedDt = 0.0;          // > 0: a virtual clock, game and real time advance exactly this per frame
    std::optional<unsigned> seed;
    std::string dataDir;           // empty: $XDG_DATA_HOME/pourtide
    std::string assetsDir;         // empty: the build's assets
    std::vector<std::string> configFiles;
    std::vector<std::string> overrides; // "key=value", in order
    std::string screenshot;
    bool bot = false;
    int stages = 0;                // > 0: quit once this many stages are finished
    std::string report;            // where to write one JSON line per finished stage
    std::string script;            // recorded input to replay (read before anything is written)
    std::string record;            // where to write the input of this run when it ends
    std::string dye;               // dip-demo: a dye picture to dip into
    std::string scene = "game";
};

// Parses argv; on a bad option returns nothing and sets `error` to one line naming it.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);
// The text of `pourtide --help`.
std::string commandLineHelp();
