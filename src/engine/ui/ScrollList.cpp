/*
 * Stacks the content's active children on each late update, then either holds the scroll position
 * in range or glides it on. Dragging moves the content at once and builds up a smoothed velocity,
 * which lateUpdate() spends after the release. Scroll moves go through setScrollPosition(), which
 * clamps them to the content's current height.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDeceleration = 0.135f; // velocity kept after one second of gliding
constexpr float kStopSpeed = 5.0f;      // units per second

} // namespace

void ScrollList::awake() {
    if (auto* viewport = dynamic_cast<RectTransform*>(&transform())) viewport->setClipsChildren(true);
}

void ScrollList::setContent(RectTransform* content) {
    content_ = content;
    if (!content_) return;
    content_->setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With anchors and pivot at the top, a height change extends the content downwards and leaves
    // the scroll position alone.
    content_->setPivot({0.5f, 1.0f});
    content_->setSizeDelta({0.0f, content_->sizeDelta().y});
    content_->setAnchoredPosition({0.0f, 0.0f});
    layoutContent();
}

float ScrollList::scrollPosition() const { return content_ ? content_->anchoredPosition().y : 0.0f; }

float ScrollList::maxScroll() const {
    const auto* viewport = dynamic_cast<const RectTransform*>(&transform());
    if (!content_ || !viewport) return 0.0f;
    // Content 1500 high in a viewport of 1000 scrolls by up to 500; shorter content stays at 0.
    return std::max(0.0f, content_->size().y - viewport->size().y);
}

void ScrollList::setScrollPosition(float y) {
    if (!content_) return;
    content_->setAnchoredPosition({content_->anchoredPosition().x, std::clamp(y, 0.0f, maxScroll())});
}

void ScrollList::beginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollList::drag(float deltaY) {
    if (!dragging_) return;
    setScrollPosition(scrollPosition() + deltaY);
    // From rest, 10 units in 0.02 s is 500 units per second, and half of it, 250, is kept.
    const float dt = Time::unscaledDeltaTime();
    // A smoothed release speed, so one jittery last frame does not fling the list.
    if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (deltaY / dt) * 0.5f;
}

void ScrollList::endDrag() { dragging_ = false; }

void ScrollList::layoutContent() {
    if (!content_) return;
    float y = padding_;
    bool first = true;
    for (Transform* child : content_->children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (!rt || !rt->gameObject().activeSelf()) continue;
        if (!first) y += spacing_;
        first = false;
        rt->setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rt->setPivot({0.5f, 1.0f});
        // Anchored y points up, hence the minus. With padding and spacing of 24 and a first child
        // 100 high, the children's tops are at -24 and -148.
        rt->setAnchoredPosition({rt->anchoredPosition().x, -y});
        y += rt->size().y;
    }
    y += padding_;
    content_->setSizeDelta({content_->sizeDelta().x, y});
}

void ScrollList::lateUpdate() {
    layoutContent();
    if (dragging_ || velocity_ == 0.0f) {
        setScrollPosition(scrollPosition()); // keeps it in range when the content shrank
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const float before = scrollPosition();
    setScrollPosition(before + velocity_ * dt);
    // Raising to the power dt makes the slowdown independent of frame rate: two half-second steps
    // leave the same speed as one second.
    velocity_ *= std::pow(kDeceleration, dt);
    // An unmoved position means the clamp stopped it at an end, so the glide is over.
    if (std::abs(velocity_) < kStopSpeed || scrollPosition() == before) velocity_ = 0.0f;
}

} // namespace engine
