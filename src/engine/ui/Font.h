#pragma once
// Font — a TrueType face (SDL2_ttf) and its glyphs, rasterised on demand into the UI atlas.
//
// Glyphs are rasterised at the exact pixel size they are shown at (a label's font size times the
// canvas scale), so text is crisp in any window; each (glyph, size) is made once per process.
// A face may fall back to another for characters it lacks.
//
//   Font::addSearchPath(assets + "/fonts");
//   auto title = Font::bold();          // the UI's bold face (null when no font file is found)
#include "engine/ui/UiAtlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    struct Glyph {
        UiAtlas::Region cell; // the glyph's cell, a full line high
        int offsetX = 0;      // the cell's left edge relative to the pen
        int top = 0;          // the cell's top above the baseline
        int advance = 0;
        bool empty = true;    // nothing to draw (a space)
    };
    struct Metrics {
        int ascent = 0;       // pixels above the baseline
        int height = 0;       // the cell height
        int lineSkip = 0;     // baseline to baseline
    };

    // ---- the font library ----
    static void addSearchPath(const std::string& directory);
    // The face in "<name>.ttf" of a search path, loaded once; null with an error logged.
    static std::shared_ptr<Font> find(std::string_view name);
    // The UI's faces: Quicksand (rounded) with DejaVu for what it lacks, or DejaVu alone.
    static std::shared_ptr<Font> regular();
    static std::shared_ptr<Font> bold();

    static std::shared_ptr<Font> load(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    void setFallback(std::shared_ptr<Font> fallback) { fallback_ = std::move(fallback); }

    Metrics metrics(int pixelSize);
    // The glyph of `codepoint` at `pixelSize`, from this face or its fallback ('?' when neither has it).
    const Glyph& glyph(char32_t codepoint, int pixelSize);
    int kerning(char32_t left, char32_t right, int pixelSize);

private:
    Font(TTF_Font* font, std::string name);
    bool provides(char32_t codepoint) const;
    void useSize(int pixelSize);
    const Glyph& rasterise(char32_t codepoint, int pixelSize);

    TTF_Font* font_;
    std::string name_;
    int size_ = 0;
    std::shared_ptr<Font> fallback_;
    std::unordered_map<unsigned long long, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
};

} // namespace engine
