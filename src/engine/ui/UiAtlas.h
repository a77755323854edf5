#pragma once
// UiAtlas — the shared texture pages that glyphs and the built-in UI sprites are packed into.
//
// Packing everything the UI draws by default into one page lets a whole screen of panels,
// buttons and labels go out in a handful of draw calls. Regions are packed on shelves with a
// two-pixel gutter (bilinear sampling never bleeds a neighbour in); a full page opens another.
// Pages live for the process, like the glyph caches that point into them.
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace engine {

class UiAtlas {
public:
    static constexpr int PAGE_SIZE = 2048;

    struct Region {
        std::shared_ptr<Texture2D> page;
        int x = 0, y = 0, width = 0, height = 0; // pixels, rows from the bottom
        Rect pixelRect() const { return {{float(x), float(y)}, {float(width), float(height)}}; }
    };

    // Room for w × h pixels (cleared to transparent); call page->apply() after writing into it.
    static Region allocate(int width, int height);
    // A small opaque white region, the texture of untextured images.
    static const Region& white();
    static int pageCount();
};

} // namespace engine
