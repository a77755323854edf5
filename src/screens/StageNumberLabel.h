#pragma once
// StageNumberLabel — a label on its own object that shows the current stage as players count it
// (stage number 0 is "1"), in its subclass's wording: OrderNumberSetter, StageNumberSetter.
#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class Text;
}

class StageNumberLabel : public engine::Component {
public:
    void setStageNumber();

protected:
    // `prefix` comes before the number ("STAGE " gives "STAGE 42").
    explicit StageNumberLabel(std::string_view prefix) : prefix_(prefix) {}
    void awake() override;

    engine::Text* _label = nullptr;

private:
    std::string_view prefix_;
};
