#pragma once
// Image — a graphic that draws a sprite (or a plain colour) over its rectangle, tinted by its
// colour.
//
//   Simple  the sprite stretched over the rectangle;
//   Sliced  nine-slice: the sprite's border keeps its native size, the middle stretches;
//   Filled  drawn from the left up to `fillAmount` of the width (a bar), sliced when the sprite
//           has a border, so a rounded bar keeps its rounded left end.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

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

    void populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    float borderScale_ = 1.0f;
};

} // namespace engine
