/*
 * Keeps one process-wide list of awake canvases and works out from it which root canvases draw,
 * and in what order. A canvas enters the list in awake() and leaves it in onDestroy(), and its
 * link from the RectTransform is set and cleared at the same two points. The list is re-sorted on
 * entry and when an order changes, so drawOrder() only has to filter it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cassert>

namespace engine {
namespace {

struct Registry {
    std::vector<Canvas*> all;     // every awake canvas, sorted by (order, creation)
    std::vector<Canvas*> visible; // scratch for drawOrder()
    unsigned long long nextSequence = 1;
    Registry() {
        all.reserve(32);
        visible.reserve(32);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

RectTransform& Canvas::rectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    assert(rt && "a Canvas belongs on an object made with RectTransform::create");
    return *rt;
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    sortRegistry();
}

// The walk starts at the parent, so a canvas never counts itself.
bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const auto* rt = dynamic_cast<const RectTransform*>(t); rt && rt->canvas()) return false;
    return true;
}

void Canvas::awake() {
    if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->canvas_ = this;
    sequence_ = registry().nextSequence++;
    registry().all.push_back(this);
    sortRegistry();
}

void Canvas::onDestroy() {
    // Another canvas on the same object may have taken the link since; then it stays.
    if (auto* rt = dynamic_cast<RectTransform*>(&transform()); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
    std::erase(registry().all, this);
}

void Canvas::sortRegistry() {
    // Insertion sort: the list is short and nearly sorted, and std::stable_sort may allocate.
    auto& v = registry().all;
    for (std::size_t i = 1; i < v.size(); ++i) {
        Canvas* c = v[i];
        std::size_t j = i;
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->sequence_ < b->sequence_;
        };
        // Sequence numbers are unique, so no two canvases tie: orders 0, 5, 0 in waking order end
        // up as first, third, second.
        while (j > 0 && before(c, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
        }
        v[j] = c;
    }
}

const std::vector<Canvas*>& Canvas::drawOrder() {
    auto& r = registry();
    // Callers hold a reference to this very list, so the next call rewrites what they see.
    r.visible.clear();
    for (Canvas* c : r.all)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) r.visible.push_back(c);
    return r.visible;
}

void Canvas::fitRootsToScreen() {
    const glm::vec2 screen = Screen::size();
    const float scale = Screen::scaleFactor();
    for (Canvas* c : registry().all) {
        // Tests the object, not the component: a disabled root canvas is still fitted.
        if (!c->gameObject().activeInHierarchy() || !c->isRootCanvas()) continue;
        RectTransform& rt = c->rectTransform();
        rt.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        rt.setLocalScale({scale, scale, 1.0f});
        // With both anchors on one point the parent adds nothing to the size, so the size delta
        // below is the whole size.
        rt.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt.setPivot({0.5f, 0.5f});
        rt.setSizeDelta(Screen::canvasSize());
        rt.setPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
    }
}

} // namespace engine
