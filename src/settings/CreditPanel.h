#pragma once
// CreditPanel — the credits panel's own component; its close control destroys the panel.
#include "engine/core/Component.h"

class CreditPanel : public engine::Component {
public:
    void destroyCredit();
};
