/*
 * Works in two passes over the active rectangle children: the first sums their widths and the
 * gaps, the second moves a running left edge along them in child order.
 */
#include "engine/ui/RowLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

RectTransform* shownChild(Transform* child) {
    auto* rt = dynamic_cast<RectTransform*>(child);
    return rt && rt->gameObject().activeSelf() ? rt : nullptr;
}

} // namespace

void RowLayout::arrange() {
    float total = 0.0f;
    int shown = 0;
    for (Transform* child : transform().children())
        if (RectTransform* rt = shownChild(child)) {
            total += rt->size().x;
            ++shown;
        }
    if (shown == 0) return;
    total += spacing_ * static_cast<float>(shown - 1);

    // Centre anchors make a child's anchored position its pivot's offset from the element's centre.
    const float room = static_cast<RectTransform&>(transform()).size().x;
    // Left edge of the row, measured from the centre: room 500, total 300 and alignment 0.5 give
    // 100 - 250 = -150. A row wider than the element overflows in the same proportion.
    float x = (room - total) * alignment_ - room * 0.5f;
    for (Transform* child : transform().children())
        if (RectTransform* rt = shownChild(child)) {
            const float width = rt->size().x;
            rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->setAnchoredPosition({x + width * rt->pivot().x, rt->anchoredPosition().y});
            x += width + spacing_;
        }
}

} // namespace engine
