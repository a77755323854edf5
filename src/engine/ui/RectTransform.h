#pragma once
// RectTransform — the transform of a UI element: a rectangle placed against its parent's.
//
// The rectangle's corners are anchored to fractions of the parent rectangle (`anchorMin`,
// `anchorMax`; equal anchors = a fixed-size element at one point, split anchors = it stretches);
// `pivot` is the point of the rectangle (0..1) that sits at the anchored position and that
// rotation and scale turn about. Size = parent size × (anchorMax − anchorMin) + `sizeDelta`.
// Units are the canvas's reference units (1080 × 1920 portrait).
//
// The local position is the truth, as for any transform: `anchoredPosition` is read from it, and
// moving the object through the plain Transform API (world position, say) moves the anchored
// position too. When a parent rectangle changes size, children keep their anchored positions.
//
//   auto& rt = RectTransform::create("Panel", &canvas);
//   rt.setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});   // top centre
//   rt.setPivot({0.5f, 1.0f});
//   rt.setSizeDelta({900, 400});
//   rt.setAnchoredPosition({0, -80});
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {

class Canvas;
class Graphic;

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Transform {
public:
    // A new UI object with a RectTransform (centre anchors, centre pivot, 100 × 100), placed at
    // its anchors in the parent whatever the parent's pivot.
    static RectTransform& create(std::string name, Transform* parent = nullptr);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(glm::vec2 a) { setAnchors(a, anchorMax_); }
    void setAnchorMax(glm::vec2 a) { setAnchors(anchorMin_, a); }
    void setAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 pivot() const { return pivot_; }
    void setPivot(glm::vec2 pivot);
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(glm::vec2 size);
    // Fills the parent (anchors 0..1, no size delta, at the parent's centre).
    void stretchToParent();

    // The pivot relative to the anchor reference point, in the parent's units.
    glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 position);
    // The anchored position with the local z (a panel's position field holds three numbers).
    glm::vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const glm::vec3& position);

    // The rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    glm::vec2 size() const { return rect().size; }
    // The four corners in world space: bottom left, top left, top right, bottom right.
    void worldCorners(glm::vec3 (&corners)[4]) const;

    // Children are drawn and hit only inside this rectangle (a scroll list's viewport).
    bool clipsChildren() const { return clipsChildren_; }
    void setClipsChildren(bool on) { clipsChildren_ = on; }

    // The element's graphic and canvas, if any (kept by those components).
    Graphic* graphic() const { return graphic_; }
    Canvas* canvas() const { return canvas_; }

private:
    friend class Graphic;
    friend class Canvas;

    Rect parentRect() const;
    glm::vec2 sizeFor(const Rect& parent) const;
    glm::vec2 anchorReference(const Rect& parent) const;
    // Keeps the anchored position of every child after this rectangle changed from `old`.
    void rectChanged(const Rect& old);

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
    Graphic* graphic_ = nullptr;
    Canvas* canvas_ = nullptr;
    bool clipsChildren_ = false;
};

} // namespace engine
