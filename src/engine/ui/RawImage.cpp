#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"

namespace engine {

void RawImage::populate(UiBatch& batch, const glm::mat4& toWindow, float) {
    const Color c = drawColor();
    if (!texture_ || c.a <= 0.0f) return;
    const Rect r = rectTransform().rect();
    auto at = [&](glm::vec2 p) { return glm::vec2(toWindow * glm::vec4(p, 0.0f, 1.0f)); };
    const glm::vec4 colour(c.r, c.g, c.b, c.a);
    const glm::vec2 lo = r.min, hi = r.max();
    // A camera writes its picture bottom row first, the other way up from the UI atlas pages as
    // the UI samples them: v is flipped.
    const UiVertex corners[4] = {{at(lo), {0.0f, 1.0f}, colour},
                                 {at({lo.x, hi.y}), {0.0f, 0.0f}, colour},
                                 {at(hi), {1.0f, 0.0f}, colour},
                                 {at({hi.x, lo.y}), {1.0f, 1.0f}, colour}};
    batch.addQuad(texture_, corners);
}

} // namespace engine
