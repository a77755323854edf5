#pragma once
// ColorListUI — one item of the turn list: the turn's colour, a selection mark while it is the
// turn being poured, and a cover with a check mark once it is done.
//
// Before its first frame it follows the game manager's step for as long as its object lives: a
// step change ticks the item that was selected (the check mark pops in over CHECK_SECONDS along
// the check-mark curve, the cover shows) and selects the item whose turn has come.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reactive/OwnedSubscription.h"
#include "engine/tween/Ease.h"

#include <cstdint>

namespace engine {
class GameObject;
class Image;
class Transform;
}

class ColorListUI : public engine::Component {
public:
    // `checkMarkCurve` eases the check mark's pop (OutBack when empty).
    ColorListUI(engine::Image& colorImage, engine::GameObject& selection, engine::Image& cover, engine::Transform& checkmark,
                engine::EaseCurve checkMarkCurve)
        : _colorImage(&colorImage), _selection(&selection), _cover(&cover), _checkmark(&checkmark),
          _checkMarkCurve(std::move(checkMarkCurve)) {}

    static constexpr float CHECK_SECONDS = 0.2f;

    // Shows turn `index` in `color`, not yet done.
    void setColor(const engine::Color& color, int index);

    std::int32_t index() const { return _myIndex; }
    bool isSelected() const;
    bool isTicked() const;

protected:
    void start() override;

private:
    void onStep(int step);

    engine::Image* _colorImage;
    engine::GameObject* _selection;
    engine::Image* _cover;
    engine::Transform* _checkmark;
    engine::EaseCurve _checkMarkCurve;
    std::int32_t _myIndex = -1;
    engine::OwnedSubscription _stepDisposable; // ends with this component, so with its object
};
