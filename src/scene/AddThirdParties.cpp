#include "scene/AddThirdParties.h"

#include "engine/core/GameObject.h"
#include "monetisation/AppLifecycleTracker.h"
#include "monetisation/ThirdParties.h"

void addThirdParties() {
    ThirdParties::instance(); // finds the facade a previous scene left, or makes it
    engine::GameObject::create("AppLifecycleTracker").addComponent<AppLifecycleTracker>();
}
