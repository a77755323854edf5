#pragma once
// IBehaviour — the frame hooks a data asset receives through its BehaviourProxy.
class IBehaviour {
public:
    virtual ~IBehaviour() = default;
    virtual void BehaviourAwake() = 0;  // from the proxy's creation
    virtual void BehaviourStart() = 0;  // from the proxy's before-first-frame hook
    virtual void BehaviourUpdate() = 0; // from the proxy's per-frame hook
};
