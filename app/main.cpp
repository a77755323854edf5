// pourtide — the game's command: parses the options and runs the game (or another scene).
#include "app/CommandLine.h"
#include "app/RunPourtide.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "pourtide: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(commandLineHelp().c_str(), stdout);
        return 0;
    }
    return runPourtide(*options);
}
