#include "engine/tween/TweenManager.h"

namespace engine {

TweenManager& TweenManager::instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::step(float, float) {}

void TweenManager::clear() {}

} // namespace engine
