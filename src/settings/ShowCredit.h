#pragma once
// ShowCredit — opens the credits panel by making an instance of its template.
#include "engine/core/Component.h"

#include <functional>

namespace engine {
class GameObject;
}

class ShowCredit : public engine::Component {
public:
    using Template = std::function<engine::GameObject&()>;
    explicit ShowCredit(Template creditsTemplate) : _creditsTemplate(std::move(creditsTemplate)) {}

    void showCredit();

private:
    Template _creditsTemplate; // editor
};
