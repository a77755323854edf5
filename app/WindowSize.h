#pragma once
// applyWindowSize — the size of the game's window (or of the headless frame) from the settings.
//
// A window run reads "window.width" and "window.height", a headless one "headless.width" and
// "headless.height"; both ship as 540 × 960, so a headless screenshot shows what a player sees.
#include "engine/platform/Settings.h"
#include "engine/window/Window.h"

#include <string>

// The largest side accepted: far beyond any phone or desktop, within what a GL driver can make.
constexpr int MAX_WINDOW_SIDE = 8192;

// Sets `desc`'s width and height from the settings of its kind of run (`desc.headless`); a key
// that is missing keeps the size `desc` has. A side outside 1..MAX_WINDOW_SIDE is refused:
// false, and `error` is one line naming its key.
bool applyWindowSize(const engine::Settings& settings, engine::WindowDesc& desc, std::string& error);
