#pragma once
// MatchRatioDude — the tutorial figure of the first two stages: `destryWhenDone` removes it from
// stage number 2 on.
#include "engine/core/Component.h"

class MatchRatioDude : public engine::Component {
public:
    void destryWhenDone();
};
