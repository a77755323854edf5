#pragma once
// GameObject — a node of the scene: a transform, components, a name, a tag and a layer.
//
// Objects are owned by the scene; code refers to them by pointer or `Ref`. Destruction is deferred
// to the end of the frame, so an object destroyed during an update is still there for the rest of
// that frame. Lookups by name and tag see active objects only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;
class Scene;

class GameObject : public Object {
public:
    // A new object at the root of the active scene (or under `parent`), active, with a plain
    // Transform or the given Transform subclass (the UI uses RectTransform).
    static GameObject& create(std::string name, Transform* parent = nullptr);
    template <typename TransformT>
    static GameObject& createWith(std::string name, Transform* parent = nullptr);

    // ---- lookups (active objects of the active scene only) ----
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);

    // Keeps the object (and its children) through scene loads. Root objects only, as children
    // follow their root.
    static void dontDestroyOnLoad(GameObject& object);
    // Destroys the object and its children at the end of this frame.
    static void destroy(GameObject& object);
    static void destroy(Component& component);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    bool isPersistent() const { return persistent_; }
    bool isDestroyRequested() const { return destroyRequested_; }

    // ---- components ----
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        attach(std::move(owned));
        return component;
    }
    template <typename T> T* getComponent() const;
    template <typename T> std::vector<T*> getComponents() const;
    // This object first, then its descendants depth-first.
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The objects of the transform's direct children.
    std::size_t childCount() const;
    GameObject& child(std::size_t index) const;

    ~GameObject() override;

    // Made by create(); public for the scene's container only.
    GameObject(std::string name, Scene& scene);

private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    void attach(std::unique_ptr<Component> component);
    void setTransform(std::unique_ptr<Transform> transform, Transform* parent);
    // Runs awake/onEnable (activating) or onDisable (deactivating) down the hierarchy for the
    // objects whose activeInHierarchy changes.
    void propagateActivation(bool nowActive);
    template <typename T> void collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyRequested_ = false;
};

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <typename TransformT>
GameObject& GameObject::createWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TransformT>);
    GameObject& object = create(std::move(name), nullptr);
    object.setTransform(std::make_unique<TransformT>(), parent);
    return object;
}

template <typename T>
T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

template <typename T>
T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) return typed;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) found.push_back(typed);
    return found;
}

template <typename T>
void GameObject::collectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
        if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroyRequested_) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (std::size_t i = 0; i < childCount(); ++i) {
        child(i).collectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <typename T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <typename T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    collectInChildren(found, includeInactive, false);
    return found;
}

} // namespace engine
