/*
 * Turns UTF-8 text into placed glyphs and draws them as textured quads. layout() decodes the text,
 * settles the font's pixel size, breaks lines and places glyphs, and keeps the result until
 * something is marked dirty or the scale or box changes. It works in window pixels with y up and
 * the box's top left as origin; populate() and the measuring methods divide by the scale to get
 * back to reference units. populate() also records its scale, so that measuring between draws can
 * reuse the drawn layout.
 */
#include "engine/ui/Text.h"

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// UTF-8 to code points; a malformed byte becomes U+FFFD so bad text still shows something.
void decodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many bytes follow: 0xC3 is 110xxxxx, so one. A stray
        // continuation byte matches no pattern and gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The second test catches a sequence cut off by the end of the string, before the loop
        // below reads past it.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n >> 6) != 0x2) { ok = false; break; }
            // Each following byte adds six bits: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // After a bad sequence only the lead byte is skipped, so 0xC3 followed by 'A' still shows
        // the 'A'.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

// Both helpers rely on TextAnchor listing its values row by row, three to a row: value 5 is column
// 2, row 1.
int alignColumn(TextAnchor a) { return static_cast<int>(a) % 3; } // 0 left, 1 centre, 2 right
int alignRow(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

} // namespace

Text::Text() : font_(Font::regular()) {}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_.assign(text);
    markDirty();
}
void Text::setFont(std::shared_ptr<Font> font) { font_ = std::move(font); markDirty(); }
void Text::setFontSize(float size) { if (size != fontSize_) { fontSize_ = size; markDirty(); } }
void Text::setAlignment(TextAnchor alignment) { if (alignment != alignment_) { alignment_ = alignment; markDirty(); } }
void Text::setWrap(bool wrap) { if (wrap != wrap_) { wrap_ = wrap; markDirty(); } }
void Text::setShrinkToFit(bool shrink) { if (shrink != shrinkToFit_) { shrinkToFit_ = shrink; markDirty(); } }
void Text::setLineSpacing(float spacing) { if (spacing != lineSpacing_) { lineSpacing_ = spacing; markDirty(); } }
// Needs no new layout, because the shadow reuses the placed glyphs when the quads are emitted.
void Text::setShadow(const Color& color, glm::vec2 offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

// Until a draw has recorded its scale, the screen's factor stands in for it.
float Text::currentScale() const { return lastScale_ > 0.0f ? lastScale_ : Screen::scaleFactor(); }

void Text::layout(float pixelScale, float width, float height) const {
    // The scale is part of the key because glyphs are measured at whole pixel sizes, so a layout
    // cannot simply be scaled.
    if (!dirty_ && pixelScale == laidScale_ && glm::vec2(width, height) == laidSize_) return;
    dirty_ = false;
    laidScale_ = pixelScale;
    laidSize_ = {width, height};
    placed_.clear();
    lines_.clear();
    blockHeight_ = 0;
    if (!font_) return;
    decodeUtf8(text_, codepoints_);

    int px = std::max(1, static_cast<int>(std::lround(fontSize_ * pixelScale)));
    // A width of zero or less means no limit, so nothing wraps or shrinks.
    const float maxWidth = width > 0.0f ? width * pixelScale : std::numeric_limits<float>::infinity();
    const int n = static_cast<int>(codepoints_.size());
    auto cp = [&](int i) { return codepoints_[static_cast<std::size_t>(i)]; };
    const bool wrapping = wrap_ && !shrinkToFit_;
    // Text 800 wide at 60 px in a box of 600 goes to 60 * 600 / 800 = 45 px. Taking at least one
    // pixel off per round makes the loop end, at 1 px if need be. Shrinking turns wrapping off, so
    // lines break at '\n' alone.
    if (shrinkToFit_) {
        // Scaling by the overflow nearly fits at once; kerning and hinting at the smaller size
        // can leave a pixel or two over, which the next smaller size takes up.
        for (int widest = widestLine(px); static_cast<float>(widest) > maxWidth && px > 1; widest = widestLine(px))
            px = std::max(1, std::min(px - 1, static_cast<int>(static_cast<float>(px) * maxWidth / static_cast<float>(widest))));
    }
    laidPx_ = px;
    const Font::Metrics m = font_->metrics(px);
    // The pen's move over code point i on a line that starts at `begin`.
    auto advance = [&](int i, int begin) {
        const int a = font_->glyph(cp(i), px).advance;
        // The first glyph of a line has no neighbour to its left, so it takes no kerning.
        return i > begin ? a + font_->kerning(cp(i - 1), cp(i), px) : a;
    };
    auto measure = [&](int begin, int end) {
        while (end > begin && cp(end - 1) == U' ') --end; // trailing spaces take no room
        int w = 0;
        for (int i = begin; i < end; ++i) w += advance(i, begin);
        return w;
    };

    // Break into lines: at '\n', and (wrapping) at the last space that keeps a line in width.
    int i = 0;
    // Each round adds one line. Empty text still gives one empty line, and a final '\n' gives an
    // empty line after it.
    for (;;) {
        const int begin = i;
        int pen = 0, lastSpace = -1;
        bool broke = false;
        while (i < n && cp(i) != U'\n') {
            const int w = advance(i, begin);
            // `i > begin` leaves at least one glyph on a line; without it, a glyph wider than the
            // box would loop forever. Spaces may run past the edge, since measure() ignores them
            // at a line's end.
            if (wrapping && static_cast<float>(pen + w) > maxWidth && i > begin && cp(i) != U' ') {
                // A line without a space is cut inside the word, just before the glyph that did
                // not fit.
                const int end = lastSpace >= 0 ? lastSpace : i;
                lines_.push_back({begin, end, measure(begin, end)});
                // Goes back to the start of the unfinished word, dropping the space. In "hello big
                // world", overflowing at the 'r' ends the line at index 9 and starts the next at
                // 10.
                i = lastSpace >= 0 ? lastSpace + 1 : i;
                broke = true;
                break;
            }
            if (cp(i) == U' ') lastSpace = i;
            pen += w;
            ++i;
        }
        if (broke) continue;
        lines_.push_back({begin, i, measure(begin, i)});
        if (i >= n) break;
        ++i; // past the '\n'
    }

    const int lineSkip = static_cast<int>(std::lround(static_cast<float>(m.lineSkip) * lineSpacing_));
    // The last line counts its full height instead of a skip: three lines with a skip of 30 and a
    // height of 28 take 88.
    blockHeight_ = static_cast<int>(lines_.size() - 1) * lineSkip + m.height;
    const float boxW = width * pixelScale, boxH = height * pixelScale;
    const int row = alignRow(alignment_), column = alignColumn(alignment_);
    // The box's top is 0 and lower is negative: a block of 40 in a box of 100 starts at 0, -30 or
    // -60. A block taller than the box gets a positive start when aligned lower, so it overflows
    // at the top.
    const float blockTop = row == 0 ? 0.0f : row == 1 ? -std::floor((boxH - static_cast<float>(blockHeight_)) * 0.5f)
                                                      : -(boxH - static_cast<float>(blockHeight_));
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const float x0 = column == 0 ? 0.0f : column == 1 ? std::floor((boxW - static_cast<float>(line.width)) * 0.5f)
                                                           : std::floor(boxW - static_cast<float>(line.width));
        // Rounding the block's top keeps baselines on whole pixels even when the box height is
        // fractional.
        const float baseline = std::round(blockTop) - static_cast<float>(l) * static_cast<float>(lineSkip) - static_cast<float>(m.ascent);
        int pen = 0;
        for (int k = line.begin; k < line.end; ++k) {
            // The same kerning as in advance(), so the drawn line is as wide as the measured one.
            if (k > line.begin) pen += font_->kerning(cp(k - 1), cp(k), px);
            const Font::Glyph& g = font_->glyph(cp(k), px);
            // An empty glyph, such as a space, gets no quad but still moves the pen. The placed
            // entry holds the quad's lower-left corner and the glyph's address, so the font must
            // keep that glyph in place while the layout is in use.
            if (!g.empty)
                placed_.push_back({{x0 + static_cast<float>(pen + g.offsetX), baseline + static_cast<float>(g.top - g.cell.height)}, &g});
            pen += g.advance;
        }
    }
}

// Reads `codepoints_`, so the text must be decoded first. It breaks at '\n' alone and, unlike
// measure(), counts trailing spaces.
int Text::widestLine(int px) const {
    int widest = 0, pen = 0;
    for (std::size_t i = 0; i < codepoints_.size(); ++i) {
        if (codepoints_[i] == U'\n') {
            pen = 0;
            continue;
        }
        if (i > 0 && codepoints_[i - 1] != U'\n') pen += font_->kerning(codepoints_[i - 1], codepoints_[i], px);
        pen += font_->glyph(codepoints_[i], px).advance;
        widest = std::max(widest, pen);
    }
    return widest;
}

float Text::preferredWidth() const {
    if (!font_) return 0.0f;
    const float scale = currentScale();
    const int px = std::max(1, static_cast<int>(std::lround(fontSize_ * scale)));
    // Decoded here because layout() may not have run since the text changed. The cached layout
    // stays valid, as the same text gives the same code points.
    decodeUtf8(text_, codepoints_);
    return static_cast<float>(widestLine(px)) / scale;
}

float Text::preferredHeight() const {
    const float scale = currentScale();
    // The height depends on the present width, since wrapping decides the number of lines.
    const glm::vec2 size = const_cast<Text*>(this)->rectTransform().size();
    layout(scale, size.x, size.y);
    return static_cast<float>(blockHeight_) / scale;
}

float Text::shownFontSize() const {
    const glm::vec2 size = const_cast<Text*>(this)->rectTransform().size();
    const float scale = currentScale();
    layout(scale, size.x, size.y);
    // `laidPx_` is the size after shrinking, rounded to whole pixels, so it can differ slightly
    // from `fontSize_` even when the text fits.
    return font_ ? static_cast<float>(laidPx_) / scale : fontSize_;
}

int Text::lineCount() const {
    const glm::vec2 size = const_cast<Text*>(this)->rectTransform().size();
    layout(currentScale(), size.x, size.y);
    return static_cast<int>(lines_.size());
}

void Text::populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) {
    const Color dc = drawColor();
    if (dc.a <= 0.0f || text_.empty() || !font_) return;
    lastScale_ = pixelScale;
    const Rect r = rectTransform().rect();
    layout(pixelScale, r.size.x, r.size.y);

    // Whole-pixel placement keeps unrotated text sharp.
    glm::mat4 m = toWindow;
    // These two terms are zero when x and y do not mix; a quarter turn fails the test and is drawn
    // unsnapped.
    const bool axisAligned = std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f;
    const glm::vec2 topLeft(r.min.x, r.max().y);
    if (axisAligned) {
        const glm::vec2 o(m * glm::vec4(topLeft, 0.0f, 1.0f));
        // Multiplying on the left shifts in window pixels, after scaling: a corner at 10.3 moves
        // by -0.3. The glyphs' offsets from that corner are whole pixels already.
        m = glm::translate(glm::mat4(1.0f), glm::vec3(glm::round(o) - o, 0.0f)) * m;
    }
    auto emitAll = [&](glm::vec2 offset, const Color& c) {
        const glm::vec4 color(c.r, c.g, c.b, c.a);
        for (const Placed& p : placed_) {
            const UiAtlas::Region& cell = p.glyph->cell;
            // Layout pixels go back to reference units here because the matrix scales them up
            // again.
            const glm::vec2 lo = topLeft + offset + p.pixel / pixelScale;
            const glm::vec2 hi = lo + glm::vec2(static_cast<float>(cell.width), static_cast<float>(cell.height)) / pixelScale;
            const glm::vec2 page(static_cast<float>(cell.page->width()), static_cast<float>(cell.page->height()));
            const glm::vec2 uvLo = glm::vec2(static_cast<float>(cell.x), static_cast<float>(cell.y)) / page;
            const glm::vec2 uvHi = glm::vec2(static_cast<float>(cell.x + cell.width), static_cast<float>(cell.y + cell.height)) / page;
            auto at = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0.0f, 1.0f)); };
            const UiVertex v[4] = {
                {at(lo.x, lo.y), {uvLo.x, uvLo.y}, color},
                {at(lo.x, hi.y), {uvLo.x, uvHi.y}, color},
                {at(hi.x, hi.y), {uvHi.x, uvHi.y}, color},
                {at(hi.x, lo.y), {uvHi.x, uvLo.y}, color},
            };
            batch.addQuad(cell.page, v);
        }
    };
    // The shadow goes first so the text covers it. Its alpha is multiplied by the text's, so both
    // fade together: 0.5 with text at 0.5 gives 0.25.
    if (shadow_) emitAll(shadowOffset_, shadowColor_.withAlpha(shadowColor_.a * dc.a));
    emitAll({0.0f, 0.0f}, dc);
}

} // namespace engine
