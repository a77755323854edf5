/*
 * Loads faces by name through a shared library and turns characters into atlas cells the first
 * time they are asked for. glyph() picks the face that supplies a character, and rasterise() draws
 * it and copies its coverage into the UI atlas. Both glyphs and metrics are cached per pixel size.
 * One TTF_Font holds a single current size, so whatever measures or draws must call useSize()
 * first.
 */
#include "engine/ui/Font.h"

#include "engine/core/AssetLibrary.h"
#include "engine/core/Log.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <vector>

namespace engine {
namespace {

// A face named "x" is the file "x.ttf" of the first folder that has one.
AssetLibrary<Font>& library() {
    static AssetLibrary<Font> lib(
        "font",
        [](const std::vector<std::string>& folders, std::string_view name) {
            for (const auto& dir : folders) {
                std::string path = dir + "/" + std::string(name) + ".ttf";
                if (std::filesystem::exists(path)) return path;
            }
            return std::string();
        },
        [](const std::string& path, std::string_view) {
            std::string error;
            auto font = Font::load(path, error);
            if (!font) Log::error(error); // named after its file's stem, which is `name`
            return font;
        });
    return lib;
}

// The size fills the upper 32 bits and the code point the lower 32, so pairs cannot collide: 'A'
// (65) at size 32 gives 32 * 2^32 + 65.
unsigned long long glyphKey(char32_t c, int size) { return (static_cast<unsigned long long>(size) << 32) | c; }

std::shared_ptr<Font> withFallback(std::string_view face, std::string_view fallback) {
    auto primary = Font::find(face);
    auto backup = Font::find(fallback);
    // With the primary missing the backup stands in for it; with the backup missing the primary
    // simply has no fallback.
    if (!primary) return backup;
    primary->setFallback(backup);
    return primary;
}

} // namespace

void Font::addSearchPath(const std::string& directory) { library().addSearchPath(directory); }

std::shared_ptr<Font> Font::find(std::string_view name) { return library().find(name); }

std::shared_ptr<Font> Font::regular() {
    static std::shared_ptr<Font> face;
    // A null result is not remembered here, so the lookup is repeated on the next call.
    if (!face) face = withFallback("Quicksand-Medium", "DejaVuSans");
    return face;
}

std::shared_ptr<Font> Font::bold() {
    static std::shared_ptr<Font> face;
    if (!face) face = withFallback("Quicksand-Bold", "DejaVuSans-Bold");
    return face;
}

std::shared_ptr<Font> Font::load(const std::string& path, std::string& error) {
    // The library starts with the first face loaded, so callers need no set-up step.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("the font library did not start: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), 32);
    if (!f) {
        error = path + ": not a usable font (" + TTF_GetError() + ")";
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return std::shared_ptr<Font>(new Font(f, std::filesystem::path(path).stem().string()));
}

// Takes ownership of the open font. size_ must match the size load() opened it at, or useSize()
// would skip a change that is needed.
Font::Font(TTF_Font* font, std::string name) : font_(font), name_(std::move(name)), size_(32) {
    glyphs_.reserve(512);
}

Font::~Font() {
    // A face held in a static can outlive the font library at exit, and closing a font after
    // TTF_Quit is not allowed.
    if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

void Font::useSize(int pixelSize) {
    // Setting a size makes SDL_ttf drop its own cached glyphs, so an unchanged size is skipped.
    if (pixelSize == size_) return;
    TTF_SetFontSize(font_, pixelSize);
    size_ = pixelSize;
}

bool Font::provides(char32_t c) const { return TTF_GlyphIsProvided32(font_, static_cast<Uint32>(c)) != 0; }

Font::Metrics Font::metrics(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    useSize(pixelSize);
    Metrics m{TTF_FontAscent(font_), TTF_FontHeight(font_), TTF_FontLineSkip(font_)};
    metrics_.emplace(pixelSize, m);
    return m;
}

// Tries the cache, this face, its direct fallback, then '?'. A substitute is stored under the
// requested character's own key, so the search runs once per character and size. The copy shares
// the substitute's atlas cell and takes no further atlas space.
const Font::Glyph& Font::glyph(char32_t c, int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    if (auto it = glyphs_.find(glyphKey(c, pixelSize)); it != glyphs_.end()) return it->second;
    if (!provides(c) && fallback_ && fallback_->provides(c)) {
        const Glyph g = fallback_->glyph(c, pixelSize);
        return glyphs_.emplace(glyphKey(c, pixelSize), g).first->second;
    }
    // Excluding '?' ends the recursion: when neither face has it, this face's own missing-glyph
    // shape is rasterised.
    if (!provides(c) && c != U'?') {
        const Glyph g = glyph(U'?', pixelSize);
        return glyphs_.emplace(glyphKey(c, pixelSize), g).first->second;
    }
    return rasterise(c, pixelSize);
}

const Font::Glyph& Font::rasterise(char32_t c, int pixelSize) {
    useSize(pixelSize);
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font_, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
    // SDL_ttf widens the bitmap to the left only for a negative bearing: minx -2 shifts the cell
    // by -2, while minx 3 is already blank space inside the bitmap.
    g.offsetX = std::min(minx, 0);
    g.top = TTF_FontAscent(font_);
    SDL_Surface* rendered = nullptr;
    // A space has no width to draw, so it keeps its advance and stays empty.
    if (maxx > minx) rendered = TTF_RenderGlyph32_Blended(font_, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
    // In this format the bytes lie in memory as R, G, B, A on a little-endian machine, which is
    // why the copy below reads alpha at offset 3.
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (surface && surface->w > 0 && surface->h > 0) {
        g.cell = UiAtlas::allocate(surface->w, surface->h);
        g.empty = false;
        SDL_LockSurface(surface);
        for (int row = 0; row < surface->h; ++row) {
            const auto* px = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch;
            // Surfaces run top down, the atlas bottom up.
            for (int x = 0; x < surface->w; ++x)
                g.cell.page->setPixel(g.cell.x + x, g.cell.y + surface->h - 1 - row, Color(1.0f, 1.0f, 1.0f, px[4 * x + 3] / 255.0f));
        }
        SDL_UnlockSurface(surface);
        g.cell.page->apply(g.cell.x, g.cell.y, surface->w, surface->h);
    }
    if (surface) SDL_FreeSurface(surface);
    // Empty glyphs are cached too.
    return glyphs_.emplace(glyphKey(c, pixelSize), g).first->second;
}

int Font::kerning(char32_t left, char32_t right, int pixelSize) {
    // A character drawn from the fallback has no kerning pair in this face.
    if (!provides(left) || !provides(right)) return 0;
    useSize(std::max(pixelSize, 1));
    return TTF_GetFontKerningSizeGlyphs32(font_, static_cast<Uint32>(left), static_cast<Uint32>(right));
}

} // namespace engine
