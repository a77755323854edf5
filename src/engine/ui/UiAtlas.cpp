#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

constexpr int kGutter = 2;

struct Page {
    std::shared_ptr<Texture2D> texture;
    int shelfY = kGutter;     // bottom of the open shelf
    int shelfHeight = 0;
    int cursorX = kGutter;
};

std::vector<Page>& pages() {
    static std::vector<Page> p;
    return p;
}

Page& openPage() {
    auto& p = pages();
    Page page;
    page.texture = std::make_shared<Texture2D>(UiAtlas::PAGE_SIZE, UiAtlas::PAGE_SIZE, TextureFormat::RGBA8,
                                               "UI atlas " + std::to_string(p.size()));
    // Clear white rather than clear black: bilinear filtering at a shape's edge blends in the
    // texels around it, and black ones would draw a grey fringe along every opaque straight edge.
    page.texture->fill(Color(1.0f, 1.0f, 1.0f, 0.0f));
    page.texture->apply();
    p.push_back(std::move(page));
    return p.back();
}

bool place(Page& page, int w, int h, UiAtlas::Region& out) {
    const int size = UiAtlas::PAGE_SIZE;
    if (page.cursorX + w + kGutter > size) { // next shelf
        page.shelfY += page.shelfHeight + kGutter;
        page.shelfHeight = 0;
        page.cursorX = kGutter;
    }
    if (page.shelfY + h + kGutter > size || w + 2 * kGutter > size) return false;
    out = {page.texture, page.cursorX, page.shelfY, w, h};
    page.cursorX += w + kGutter;
    page.shelfHeight = std::max(page.shelfHeight, h);
    return true;
}

} // namespace

UiAtlas::Region UiAtlas::allocate(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Region r;
    if (!pages().empty() && place(pages().back(), width, height, r)) return r;
    if (place(openPage(), width, height, r)) return r;
    // Larger than a page: a texture of its own.
    r.page = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA8, "UI atlas (large)");
    r.width = width;
    r.height = height;
    return r;
}

const UiAtlas::Region& UiAtlas::white() {
    static const Region region = [] {
        Region r = allocate(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) r.page->setPixel(r.x + x, r.y + y, Color::white());
        r.page->apply(r.x, r.y, 4, 4);
        // Sample the middle only, so bilinear filtering never reaches the gutter.
        r.x += 1; r.y += 1; r.width = 2; r.height = 2;
        return r;
    }();
    return region;
}

int UiAtlas::pageCount() { return static_cast<int>(pages().size()); }

} // namespace engine
