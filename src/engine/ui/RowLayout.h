#pragma once
// RowLayout — lines up the active children of its element side by side, centred on the element,
// `spacing` reference units between neighbours, each at its own width and vertical place.
//
// It runs after every frame's updates (children made or switched during a frame are in line when
// it is drawn) and allocates nothing.
#include "engine/core/Component.h"

namespace engine {

class RowLayout : public Component {
public:
    explicit RowLayout(float spacing = 0.0f) : spacing_(spacing) {}

    float spacing() const { return spacing_; }
    void setSpacing(float spacing) { spacing_ = spacing; }
    // Lines the children up now.
    void arrange();

protected:
    void lateUpdate() override { arrange(); }

private:
    float spacing_;
};

} // namespace engine
