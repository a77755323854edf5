#pragma once
// Runtime — one run of `pourtide`: settings, saved data, the window, the game's content and the
// frame loop, torn down in order. Returns the process's exit code.
#include "scene/CommandLine.h"

int runPourtide(const CommandLine& options);
