#pragma once
// RowLayout — lines up the active children of its element side by side, `spacing` reference
// units between neighbours, each at its own width and vertical place. `alignment` places the row
// within the element's width: 0 against its left edge, 0.5 centred, 1 against its right edge.
//
// It runs after every frame's updates (children made or switched during a frame are in line when
// it is drawn) and allocates nothing.
#include "engine/core/Component.h"

namespace engine {

class RowLayout : public Component {
public:
    explicit RowLayout(float spacing = 0.0f, float alignment = 0.5f) : spacing_(spacing), alignment_(alignment) {}

    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }
    void setAlignment(float alignment) { alignment_ = alignment; }
    // Lines the children up now.
    void arrange();

protected:
    void lateUpdate() override { arrange(); }

private:
    float spacing_;
    float alignment_;
};

} // namespace engine
