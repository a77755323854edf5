/*
 * Lets code click a button, ignored unless it is interactable and active.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::click() {
    if (interactable() && isActiveAndEnabled()) performClick();
}

} // namespace engine
