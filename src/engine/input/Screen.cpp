/*
 * Keeps the window at least one pixel each way, so canvasSize() never divides by zero.
 */
#include "engine/input/Screen.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void Screen::setSize(glm::vec2 windowPixels) {
    size_ = glm::max(windowPixels, glm::vec2(1.0f));
    scale_ = std::min(size_.x / referenceResolution.x, size_.y / referenceResolution.y);
}

} // namespace engine
