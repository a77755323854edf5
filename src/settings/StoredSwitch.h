#pragma once
// StoredSwitch — what the sound and vibration switches share: a process-wide flag kept in the
// preferences store under its key (1 on, 0 off; nothing stored means on) and shown on the on/off
// switch of the component's own object.
//
// The stored choice is read before the component's first frame, so until a switch first runs its
// flag keeps its initial value (on).
#include "engine/core/Component.h"

namespace engine {
class Toggle;
}

class StoredSwitch : public engine::Component {
protected:
    StoredSwitch(bool& flag, const char* key) : _flag(flag), _key(key) {}

    // Stores 1 or 0 under the key and sets the flag.
    void store(bool newValue);

    void awake() override;
    void start() override;

    engine::Toggle* _toggle = nullptr; // the switch on its own object

private:
    bool& _flag;
    const char* _key;
};
