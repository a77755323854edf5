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
// A component's routines stop when its object is deactivated or the component is destroyed.
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class Scene;

using RoutineId = unsigned long long;

class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T> T* getComponent() const;

    // Runs `routine` owned by this component (stopped when the object is deactivated or destroyed).
    // Starting a routine on an inactive component does nothing and returns 0.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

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
