#pragma once
// ScrollList — a vertical list that a finger drags: a viewport that clips, and a content
// rectangle whose active children are stacked from the top.
//
// The component sits on the viewport (give it an image as a raycast target so a drag anywhere on
// it is caught). The content is laid out every frame: children top to bottom with `spacing`
// between them and `padding` above and below, centred; its height fits them. Scrolling moves the
// content's anchored y from 0 (top) to `maxScroll()`; a released drag glides on and slows down.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class ScrollList : public Component {
public:
    RectTransform* content() const { return content_; }
    // The content must be a child of the viewport; it is anchored to the viewport's top.
    void setContent(RectTransform* content);
    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }
    float padding() const { return padding_; }
    void setPadding(float padding) { padding_ = padding; }

    float scrollPosition() const;
    void setScrollPosition(float y);
    float maxScroll() const;
    float velocity() const { return velocity_; }

    // ---- the event system's calls (reference units) ----
    void beginDrag();
    void drag(float deltaY);
    void endDrag();

protected:
    void awake() override;
    void lateUpdate() override;

private:
    void layoutContent();

    RectTransform* content_ = nullptr;
    float spacing_ = 24.0f;
    float padding_ = 24.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
};

} // namespace engine
