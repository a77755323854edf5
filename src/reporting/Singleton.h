#pragma once
// Singleton<T> — a component of which the game keeps one, found in the scene or made on demand.
//
//   class EveryDay : public Brisklane::Singleton<EveryDay> { ... };
//   EveryDay& everyDay = EveryDay::Instance();
//
// The first call takes the first T in the loaded scene (saying so in the log when there are
// several) or, with none, adds a T to the scene object named after the type (made if missing).
// Later calls return the cached one until it is destroyed.
#include "core/TypeName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Brisklane {

template <typename T>
class Singleton : public engine::Component {
public:
    static T& Instance() {
        if (instance) return *instance;
        const std::vector<T*> found = engine::Scene::active().findObjectsOfType<T>();
        if (!found.empty()) {
            instance = found.front();
            if (found.size() > 1) engine::Log::error("There is more than one " + typeName<T>() + " in the scene.");
            return *instance;
        }
        engine::GameObject* object = engine::GameObject::find(typeName<T>());
        if (!object) object = &engine::GameObject::create(typeName<T>());
        instance = &object->addComponent<T>();
        return *instance;
    }

protected:
    // Null again once the component is destroyed (as in a new run of the Application).
    static inline engine::Ref<T> instance;
};

} // namespace Brisklane
