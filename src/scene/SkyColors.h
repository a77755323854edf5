#pragma once
// SkyColors — the sky's colour pairs, read from assets/skies.json ("skies": [{"color1", "color2"}])
// and registered as the "SkyColors" asset for the scenes' SkyboxColorSetter.
#include "engine/core/Object.h"
#include "painting/ColorPair.h"

#include <filesystem>
#include <string>
#include <vector>

struct SkyColors : engine::Object {
    std::vector<ColorPair> pairs; // at least one
};

// False with `error` naming the file and field on a bad file (or one without a pair).
bool registerSkyColors(const std::filesystem::path& file, std::string& error);
// The registered pairs; empty before registerSkyColors.
std::vector<ColorPair> skyColorCandidates();
