#pragma once
// CustomerNameSetter — writes the current customer's name on the order phone and, for a VIP
// order, puts the crown just after the name's last letter. Call `setName` after the stage
// set-up, which decides `isVIP`.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class CustomerNameSetter : public engine::Component {
public:
    explicit CustomerNameSetter(engine::RectTransform* crownRt = nullptr) : _crownRt(crownRt) {}

    void setName();

    engine::RectTransform* _crownRt = nullptr; // editor
    float _offsetX = 15.0f;                      // gap between the name's end and the crown

protected:
    void awake() override;

private:
    engine::Text* _text = nullptr;
};
