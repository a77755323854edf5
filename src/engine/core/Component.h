#pragma once
// Component — behaviour attached to a game object, driven by the frame loop through fixed hooks.
//
// Order of hooks for one component:
//   awake      once, when its object is first active in the hierarchy (even if the component is disabled)
//   onEnable   each time it becomes active and enabled (right after awake the first time)
//   start      once, before its first update, at the start of the next frame it is active and enabled
//   update / lateUpdate   every frame while active and enabled
//   onDisable  each time it stops being active and enabled (also before onDestroy)
//   onDestroy  once, when destruction is carried out at the end of the frame (only if awake ran)
//   onApplicationQuit, onApplicationFocus   when the application quits / gains or loses focus
// Layers that keep work on a component's behalf (its routines) hear when the component stops
// running, through `addStopListener`: when its object leaves the active hierarchy, or when the
// component is destroyed (after onDisable, before onDestroy).
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T> T* getComponent() const;

    using StopListener = void (*)(const Component& stopped);
    // Registers a listener for every component's stop, for the life of the program. Returns true,
    // so a layer can register from a static initialiser.
    static bool addStopListener(StopListener listener);

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    virtual void onApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class Scene;

    // Tells the stop listeners this component stopped running.
    void notifyStopped() const;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false; // onEnable ran and onDisable has not yet
    bool destroyRequested_ = false;
};

} // namespace engine

// GameObject.h defines Component::getComponent once both classes are complete.
#include "engine/core/GameObject.h"
