#pragma once
// OrderNumberSetter — "Order no. 1" on the order phone for stage number 0.
#include "screens/StageNumberLabel.h"

class OrderNumberSetter : public StageNumberLabel {
public:
    OrderNumberSetter() : StageNumberLabel("Order no. ") {}
};
