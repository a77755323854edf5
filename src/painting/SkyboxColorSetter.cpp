/*
 * Draws one index and takes both sky colours from that pair, so they stay matched; the empty check
 * comes first because there would be no index to draw.
 */
#include "painting/SkyboxColorSetter.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

void SkyboxColorSetter::setSkyboxColor() {
    const auto& sky = engine::RenderSettings::skybox();
    if (!sky || _colorCandiates.empty()) return;
    const ColorPair& pair =
        _colorCandiates[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(_colorCandiates.size())))];
    sky->setColor("_Color2", pair.color2);
    sky->setColor("_Color1", pair.color1);
}
