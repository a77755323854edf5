/*
 * Numbers GL contexts in turn: after 1 is destroyed, the next is 2.
 */
#include "engine/render/GraphicsDevice.h"

namespace engine {

void GraphicsDevice::contextCreated() { current_ = ++counter_; }

void GraphicsDevice::contextDestroyed() { current_ = 0; }

} // namespace engine
