#pragma once
// BehaviourAsset — a data asset that receives frame hooks; every hook does nothing by default.
#include "core/IBehaviour.h"
#include "engine/core/Object.h"

class BehaviourAsset : public engine::Object, public IBehaviour {
public:
    void BehaviourAwake() override {}
    void BehaviourStart() override {}
    void BehaviourUpdate() override {}
};
