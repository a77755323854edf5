#pragma once
// runPourtide — one run of the `pourtide` command: settings, saved data, the window, the game's content and the
// frame loop, torn down in order. Returns the process's exit code.
#include "app/CommandLine.h"

int runPourtide(const CommandLine& options);
