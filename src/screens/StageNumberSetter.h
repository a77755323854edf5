#pragma once
// StageNumberSetter — "STAGE 1" for stage number 0.
#include "screens/StageNumberLabel.h"

class StageNumberSetter : public StageNumberLabel {
public:
    StageNumberSetter() : StageNumberLabel("STAGE ") {}
};
