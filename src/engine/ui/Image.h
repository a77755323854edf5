#pragma once
// Image — a graphic that draws a sprite (or a plain colour) over its rectangle, tinted by its
// colour.
//
//   Simple  the sprite stretched over the rectangle;
//   Sliced  nine-slice: the sprite's border keeps its native size, the middle stretches;
//   Filled  drawn from the left up to `fillAmount` of the width (a bar), sliced when the sprite
//           has a border, so a rounded bar keeps its rounded left end.
//
// Underlays are copies of the shape drawn under the image in the same pass: a card's soft shadow,
// a raised button's darker lip. They belong to the image rather than to sibling objects so that
// a button or a card is one object carrying its own image — the one that fades, scales, takes
// touches and is switched off as a raycast target — and moving it moves its shadow.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    // 0 to 1 (clamped), the drawn part of a Filled image.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    // Border scale of a sliced image: 0.5 draws the corners at half their native size.
    float borderScale() const { return borderScale_; }
    void setBorderScale(float scale) { borderScale_ = scale; }

    // Resizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void setNativeSize();

    // `sprite` (null: the image's own) tinted `color`, its alpha times the image's, moved by
    // `offset` and grown by `grow` on every side (local units). Never hit by touches.
    struct Underlay {
        std::shared_ptr<Sprite> sprite;
        Color color;
        glm::vec2 offset{0.0f};
        float grow = 0.0f;
    };
    static constexpr int MAX_UNDERLAYS = 2;
    // Adds one above those added before (all stay under the image); at most MAX_UNDERLAYS.
    void addUnderlay(Underlay underlay);

    void populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    float borderScale_ = 1.0f;
    std::array<Underlay, MAX_UNDERLAYS> underlays_;
    int underlayCount_ = 0;
};

} // namespace engine
