#pragma once
// Light — the scene's directional light: it shines along its object's forward axis.
// The renderer uses the first active one; without any, a soft light from above.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
};

} // namespace engine
