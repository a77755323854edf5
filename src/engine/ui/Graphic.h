#pragma once
// Graphic — a drawable UI element (an image or a text label): a colour, and whether it catches
// touches.
//
// A graphic draws its element's rectangle; a *raycast target* is a graphic that hit tests find,
// which is how touches are blocked or caught (an invisible, fully transparent graphic still catches
// them). One graphic per UI object.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/mat4x4.hpp>

namespace engine {

class RectTransform;
class UiBatch;

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void setColor(const Color& color) { color_ = color; }
    float alpha() const { return color_.a; }
    void setAlpha(float alpha) { color_.a = alpha; }

    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform& rectTransform() const;

    // Whether the window point lies on the graphic's rectangle (its plane, its bounds).
    bool containsScreenPoint(glm::vec2 point) const;

    // The pressed look, set by a button: a multiplier on the colour as drawn and a squeeze of the
    // element (and its children) about its pivot. The colour and the transform are untouched, so
    // tweens on them go on undisturbed.
    void setPressedLook(const Color& tint, float scale) { pressTint_ = tint; pressScale_ = scale; }
    float pressScale() const { return pressScale_; }

    // Adds the graphic's quads; `toWindow` maps its local space to window pixels, `pixelScale`
    // is framebuffer pixels per local unit (text rasterises at it).
    virtual void populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) = 0;

protected:
    void awake() override;
    void onDestroy() override;
    // The colour quads are drawn in.
    Color drawColor() const;

private:
    Color color_ = Color::white();
    Color pressTint_ = Color::white();
    float pressScale_ = 1.0f;
    bool raycastTarget_ = true;
};

} // namespace engine
