#include "engine/ui/UiRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <iterator>

namespace engine {
namespace {

// Under this scale an element and its children are not on screen in any way a finger could aim
// at: a pop-in's first frames, a hide tween's last. Its inverse would also be singular or huge.
constexpr float MIN_HIT_SCALE = 0.01f;

bool shrunkAway(const RectTransform& rt) {
    const glm::vec3 s = rt.localScale();
    return std::abs(s.x) < MIN_HIT_SCALE || std::abs(s.y) < MIN_HIT_SCALE;
}

Graphic* hit(const RectTransform& rt, glm::vec2 p) {
    if (!rt.gameObject().activeSelf() || shrunkAway(rt)) return nullptr;
    if (const Canvas* c = rt.canvas(); c && !c->enabled()) return nullptr;
    const bool childrenReachable = !rt.clipsChildren() || RectSpace::rectangleContainsScreenPoint(rt, p);
    if (childrenReachable) {
        const auto& children = rt.children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (const auto* child = dynamic_cast<const RectTransform*>(*it))
                if (Graphic* g = hit(*child, p)) return g;
    }
    Graphic* g = rt.graphic();
    if (g && g->raycastTarget() && g->enabled() && g->containsScreenPoint(p)) return g;
    return nullptr;
}

} // namespace

Graphic* UiRaycaster::raycast(glm::vec2 screenPoint) {
    Canvas::fitRootsToScreen();
    const auto& canvases = Canvas::drawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g = hit((*it)->rectTransform(), screenPoint)) return g;
    return nullptr;
}

} // namespace engine
