#include "engine/input/Input.h"

namespace engine {

void Input::handlePointerEvent(const PointerEvent&) {}

} // namespace engine
