/*
 * Looks up the panel's RectTransform once; on any other kind of transform `_rt` stays null.
 */
#include "screens/ShowPhone.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void ShowPhone::awake() { _rt = dynamic_cast<engine::RectTransform*>(&transform()); }
