#pragma once
// ContrastRim — a thin outline over the edge of a colour swatch that keeps the swatch readable
// whatever colour it is given: a darker shade of a pale colour (a white vase's white on a white
// card), a lighter one of a dark colour, nothing for the colours in between, which stand out by
// themselves. It follows the swatch's colour and alpha, which the order's setters change.
//
//   Image& disc = ...;                    // a swatch whose colour is set per stage
//   ContrastRim::add(disc, 4.0f, 56);     // rim 4 units wide, corners of 56
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Graphic;
class Image;
} // namespace engine

class ContrastRim : public engine::Component {
public:
    // A rim image stretched over `swatch` (a child, so drawn over its edge), `thickness` units
    // wide, with the swatch's corner radius.
    static ContrastRim& add(engine::Image& swatch, float thickness, int cornerRadius);

    // The rim for a swatch of colour `c`: transparent for mid colours.
    static engine::Color rimColorFor(const engine::Color& c);

    ContrastRim(const engine::Graphic& swatch, engine::Image& rim) : _swatch(&swatch), _rim(&rim) {}

protected:
    void lateUpdate() override;

private:
    const engine::Graphic* _swatch;
    engine::Image* _rim;
    engine::Color _shownFor{-1.0f, -1.0f, -1.0f, -1.0f}; // the swatch colour the rim was set for
};
