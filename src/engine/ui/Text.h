#pragma once
// Text — a graphic that draws a string in its rectangle: a face, a size, an alignment, wrapping.
//
// The size is in reference units (the em of the face); letters are rasterised at the size they
// appear on screen, so they are crisp in any window. Layout is kept until the text, its style, the
// rectangle's size or the screen scale change, so a steady label costs only its quads per frame.
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const std::shared_ptr<Font>& font() const { return font_; }
    void setFont(std::shared_ptr<Font> font);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor alignment);
    // On: lines wrap at spaces to the rectangle's width. Off: one line per '\n', overflowing.
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);
    // On: the text keeps to its lines (no wrapping) and its size shrinks, never grows, until the
    // widest line fits the rectangle's width; a counter that gains a digit stays one line.
    bool shrinkToFit() const { return shrinkToFit_; }
    void setShrinkToFit(bool shrink);
    // The size the letters are laid out at: `fontSize`, or less where shrinking to fit.
    float shownFontSize() const;
    // Baseline to baseline, as a multiple of the face's own line spacing.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float spacing);
    // A copy of the letters drawn under them, moved by `offset` (reference units).
    void setShadow(const Color& color, glm::vec2 offset);
    void clearShadow() { shadow_ = false; }

    // The width of the text on one line (no wrapping), in reference units.
    float preferredWidth() const;
    // The height of the laid-out text (wrapped at the rectangle's width when wrapping).
    float preferredHeight() const;
    // Lines of the current layout.
    int lineCount() const;

    void populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) override;

private:
    struct Placed {
        glm::vec2 pixel;          // cell's lower-left, pixels from the rectangle's top-left
        const Font::Glyph* glyph;
    };
    struct Line {
        int begin, end;           // code points
        int width;                // pixels
    };
    void markDirty() { dirty_ = true; }
    // Lays out at `pixelScale` for a rectangle `width` local units wide (<= 0: unbounded).
    void layout(float pixelScale, float width, float height) const;
    float currentScale() const;
    // Pixels of the widest '\n'-separated line of `codepoints_` at `px`.
    int widestLine(int px) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 48.0f;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool shrinkToFit_ = false;
    float lineSpacing_ = 1.0f;
    bool shadow_ = false;
    Color shadowColor_;
    glm::vec2 shadowOffset_{0.0f};

    mutable std::vector<char32_t> codepoints_;
    mutable std::vector<Line> lines_;
    mutable std::vector<Placed> placed_;
    mutable bool dirty_ = true;
    mutable float laidScale_ = 0.0f;
    mutable glm::vec2 laidSize_{-1.0f};
    mutable int blockHeight_ = 0;
    mutable int laidPx_ = 0;
    mutable float lastScale_ = 0.0f;
};

} // namespace engine
