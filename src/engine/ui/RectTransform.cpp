/*
 * Computes a rectangle on demand from the parent's rectangle and its own anchors, pivot and size
 * delta, so a resized parent needs no stored size updated below it. Positions are stored as local
 * positions, though, and those do need correcting. Setters that reshape the rectangle therefore
 * save the old one, change the fields, then call rectChanged(), which shifts the children and
 * recurses through them.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <glm/common.hpp>

namespace engine {

RectTransform& RectTransform::create(std::string name, Transform* parent) {
    GameObject& object = GameObject::createWith<RectTransform>(std::move(name), parent);
    auto& rt = static_cast<RectTransform&>(object.transform());
    // A new transform sits at the parent's origin, which is its pivot: move it to its anchors.
    rt.setAnchoredPosition({0.0f, 0.0f});
    return rt;
}

Rect RectTransform::parentRect() const {
    // Without a RectTransform parent the rectangle is empty at the origin: anchors then have no
    // effect and the size is `sizeDelta_` alone.
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

// For a parent 1000 wide, anchors 0.1 and 0.9 and a size delta of -20, the width is 1000 * 0.8 -
// 20 = 780.
glm::vec2 RectTransform::sizeFor(const Rect& parent) const { return parent.size * (anchorMax_ - anchorMin_) + sizeDelta_; }

glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
    const glm::vec2 lo = parent.min + parent.size * anchorMin_;
    const glm::vec2 hi = parent.min + parent.size * anchorMax_;
    return glm::mix(lo, hi, pivot_);
}

Rect RectTransform::rect() const {
    const glm::vec2 size = sizeFor(parentRect());
    return {-pivot_ * size, size};
}

glm::vec2 RectTransform::anchoredPosition() const {
    return glm::vec2(localPosition()) - anchorReference(parentRect());
}

void RectTransform::setAnchoredPosition(glm::vec2 position) {
    const glm::vec2 p = anchorReference(parentRect()) + position;
    setLocalPosition({p.x, p.y, localPosition().z});
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    const glm::vec2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::setAnchoredPosition3D(const glm::vec3& position) {
    const glm::vec2 p = anchorReference(parentRect()) + glm::vec2(position);
    setLocalPosition({p.x, p.y, position.z});
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // Both values are computed from the anchors, so they must be read before the anchors change.
    const Rect old = rect();
    const glm::vec2 anchored = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    setAnchoredPosition(anchored);
    rectChanged(old);
}

void RectTransform::setPivot(glm::vec2 pivot) {
    const Rect old = rect();
    const glm::vec2 anchored = anchoredPosition();
    pivot_ = pivot;
    setAnchoredPosition(anchored);
    rectChanged(old);
}

void RectTransform::setSizeDelta(glm::vec2 size) {
    const Rect old = rect();
    sizeDelta_ = size;
    rectChanged(old);
}

void RectTransform::stretchToParent() {
    setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    setSizeDelta({0.0f, 0.0f});
    // Zero here puts the pivot at the same fraction of the parent, so the edges coincide whatever
    // the pivot.
    setAnchoredPosition({0.0f, 0.0f});
}

void RectTransform::worldCorners(glm::vec3 (&corners)[4]) const {
    const Rect r = rect();
    const glm::mat4 m = localToWorldMatrix();
    const glm::vec2 lo = r.min, hi = r.max();
    corners[0] = glm::vec3(m * glm::vec4(lo.x, lo.y, 0.0f, 1.0f));
    corners[1] = glm::vec3(m * glm::vec4(lo.x, hi.y, 0.0f, 1.0f));
    corners[2] = glm::vec3(m * glm::vec4(hi.x, hi.y, 0.0f, 1.0f));
    corners[3] = glm::vec3(m * glm::vec4(hi.x, lo.y, 0.0f, 1.0f));
}

void RectTransform::rectChanged(const Rect& old) {
    const Rect now = rect();
    // An unchanged rectangle ends the recursion. A new pivot moves `min`, so it counts as a change
    // even at the same size.
    if (now == old) return;
    for (Transform* child : children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt) continue;
        // anchoredPosition() would already measure against the new rectangle, so the old one is
        // passed in. If a centre-pivoted parent grows from 200 to 400 wide, a right-anchored child
        // at local x 90 is 10 left of the old edge (100) and moves to 190.
        const glm::vec2 anchored = glm::vec2(rt->localPosition()) - rt->anchorReference(old);
        const Rect childOld = {-rt->pivot_ * rt->sizeFor(old), rt->sizeFor(old)};
        const glm::vec2 p = rt->anchorReference(now) + anchored;
        rt->setLocalPosition({p.x, p.y, rt->localPosition().z});
        rt->rectChanged(childOld);
    }
}

} // namespace engine
