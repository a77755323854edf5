/*
 * Calls the template once per request and ignores the result; an empty one is skipped, since
 * calling it would throw.
 */
#include "settings/ShowCredit.h"

#include "engine/core/GameObject.h"

void ShowCredit::showCredit() {
    if (_creditsTemplate) _creditsTemplate();
}
