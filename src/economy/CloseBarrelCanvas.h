#pragma once
// CloseBarrelCanvas — the tank shop's close control: plays the shop's entrances backwards and,
// CLOSE_SECONDS later, switches the shop's canvas off.
#include "engine/core/Component.h"
#include "engine/reactive/OwnedSubscription.h"

#include <vector>

namespace engine {
class Canvas;
}
class TweenAnimation;

class CloseBarrelCanvas : public engine::Component {
public:
    static constexpr double CLOSE_SECONDS = 0.3;

    // ---- editor data ----
    std::vector<TweenAnimation*> _anims;
    engine::Canvas* _canvas = nullptr;

    void closeAll();

private:
    engine::OwnedSubscription _closeDisposable;
};
