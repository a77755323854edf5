/*
 * Acts only when called: stage numbers 0 and 1 keep the object, 2 and above destroy it.
 */
#include "screens/MatchRatioDude.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"

void MatchRatioDude::destryWhenDone() {
    if (GameManager::Instance().stageNumber > 1) engine::GameObject::destroy(gameObject());
}
