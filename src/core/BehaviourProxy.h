#pragma once
// BehaviourProxy — the component that forwards its creation, before-first-frame and per-frame
// hooks to a data asset, which as an asset is not in the scene and gets no hooks of its own.
#include "core/IBehaviour.h"
#include "engine/core/Component.h"

class BehaviourProxy : public engine::Component {
public:
    IBehaviour* Parent = nullptr; // may be none: then every hook does nothing

protected:
    void awake() override { if (Parent) Parent->BehaviourAwake(); }
    void start() override { if (Parent) Parent->BehaviourStart(); }
    void update() override { if (Parent) Parent->BehaviourUpdate(); }
};
