/*
 * Records the world position and rotation at start and writes both back in every late update;
 * scale still follows the parents.
 */
#include "screens/StayFixed.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void StayFixed::start() {
    _rt = dynamic_cast<engine::RectTransform*>(&transform());
    _originalPos = transform().position();
    _originalRotation = transform().rotation();
}

void StayFixed::lateUpdate() {
    if (!_rt) return;
    _rt->setPosition(_originalPos);
    _rt->setRotation(_originalRotation);
}
