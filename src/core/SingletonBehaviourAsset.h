#pragma once
// SingletonBehaviourAsset<T> — a singleton data asset that also receives frame hooks, through a
// hidden BehaviourProxy on a scene object that survives scene loads.
//
// Obtaining the instance makes that object inactive, attaches the proxy, points it at the
// instance, marks it persistent and only then activates it; so the instance's BehaviourAwake has
// run by the time the first read of Instance returns, and a read of Instance from inside
// BehaviourAwake returns the same object without building anything.
#include "core/BehaviourAsset.h"
#include "core/BehaviourProxy.h"
#include "core/SingletonAsset.h"
#include "engine/core/GameObject.h"

template <typename T>
class SingletonBehaviourAsset : public BehaviourAsset {
public:
    static T& Instance() {
        if (_instance && run_.isCurrent()) return *_instance;
        _instance = findOrMakeSingleton<T>();
        run_.markBuilt();
        engine::GameObject& host = engine::GameObject::create(typeName<T>());
        host.setActive(false);
        BehaviourProxy& proxy = host.addComponent<BehaviourProxy>();
        proxy.Parent = _instance.get();
        Behaviour = &proxy;
        engine::GameObject::dontDestroyOnLoad(host);
        host.setActive(true); // runs BehaviourAwake, before Instance returns
        return *_instance;
    }
    static void BuildSingletonInstance() { (void)Instance(); }

protected:
    static inline std::shared_ptr<T> _instance;
    static inline BehaviourProxy* Behaviour = nullptr;

private:
    static inline SingletonRun run_;
};
