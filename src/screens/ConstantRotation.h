#pragma once
// ConstantRotation — keeps a model turning about the world's vertical axis at `_speed` degrees a
// second of game time, whatever the frame rate.
#include "engine/core/Component.h"

class ConstantRotation : public engine::Component {
public:
    explicit ConstantRotation(float speed = 180.0f) : _speed(speed) {}

protected:
    void update() override;

private:
    float _speed; // degrees per second (editor)
};
