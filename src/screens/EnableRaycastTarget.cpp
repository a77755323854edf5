/*
 * Sets the raycast flag of the object's own graphic at each enable; without a graphic it does
 * nothing.
 */
#include "screens/EnableRaycastTarget.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

void EnableRaycastTarget::awake() { _graphic = getComponent<engine::Graphic>(); }

void EnableRaycastTarget::onEnable() {
    if (_graphic) _graphic->setRaycastTarget(true);
}
