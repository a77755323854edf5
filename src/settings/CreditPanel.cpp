/*
 * Destroys the whole object the component sits on, not just the component.
 */
#include "settings/CreditPanel.h"

#include "engine/core/GameObject.h"

void CreditPanel::destroyCredit() { engine::GameObject::destroy(gameObject()); }
