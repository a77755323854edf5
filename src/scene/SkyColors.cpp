/*
 * Reads the colour pairs into one shared asset and hands out copies of its list; a file with an
 * error registers nothing.
 */
#include "scene/SkyColors.h"

#include "engine/core/Resources.h"
#include "scene/JsonFieldReader.h"

bool registerSkyColors(const std::filesystem::path& file, std::string& error) {
    JsonFieldReader in(file);
    auto skies = std::make_shared<SkyColors>();
    in.forEach("skies", [&](JsonFieldReader& pair, std::size_t) {
        // The pair is filled with color2 first, the reverse of the names' order.
        skies->pairs.push_back({pair.color("color2"), pair.color("color1")});
    });
    // Checked only while reading is ok, so an earlier error is not followed by a complaint about
    // an empty list.
    if (in.ok() && skies->pairs.empty()) in.fail("skies", "expected at least one colour pair, found none");
    if (!in.ok()) {
        error = in.error();
        return false;
    }
    skies->setName("SkyColors");
    engine::Resources::add<SkyColors>("SkyColors", std::move(skies));
    return true;
}

std::vector<ColorPair> skyColorCandidates() {
    const auto skies = engine::Resources::load<SkyColors>("SkyColors");
    return skies ? skies->pairs : std::vector<ColorPair>{};
}
