/*
 * Ties a graphic to its RectTransform and supplies what drawing and hit testing need from it.
 * awake() and onDestroy() maintain the link.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"

#include <cassert>

namespace engine {

RectTransform& Graphic::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    assert(rt && "a Graphic belongs on an object made with RectTransform::create");
    return *rt;
}

void Graphic::awake() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt) {
        Log::errorf("\"{}\": a UI graphic needs a RectTransform; it will not be drawn", gameObject().name());
        return;
    }
    // The first graphic on an object keeps the link; a later one does not replace it.
    if (!rt->graphic_) rt->graphic_ = this;
}

void Graphic::onDestroy() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && rt->graphic_ == this) rt->graphic_ = nullptr;
}

// Tests the rectangle alone; colour and alpha play no part.
bool Graphic::containsScreenPoint(glm::vec2 point) const {
    return RectSpace::rectangleContainsScreenPoint(rectTransform(), point);
}

// Multiplies channel by channel: alpha 0.5 under a tint alpha of 0.8 draws at 0.4.
Color Graphic::drawColor() const {
    return {color_.r * pressTint_.r, color_.g * pressTint_.g, color_.b * pressTint_.b, color_.a * pressTint_.a};
}

} // namespace engine
