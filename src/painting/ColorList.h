#pragma once
// ColorList — one swatch of the customer's order: an image in one target colour.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine { class Image; }

class ColorList : public engine::Component {
public:
    explicit ColorList(engine::Image& colorImage) : _colorImage(&colorImage) {}

    void setColor(const engine::Color& color);

private:
    engine::Image* _colorImage;
};
