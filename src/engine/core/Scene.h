#pragma once
// Scene — owns every game object and runs the component hooks in the engine's order.
//
// The Application holds one Scene for the whole run; "loading a scene" destroys every object not
// marked persistent and builds the new content. Components are updated in creation order.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

class Scene {
public:
    using Builder = std::function<void()>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running Application.
    static Scene& active();

    GameObject& createObject(std::string name);

    // Active objects only.
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    // Live components of type T in creation order (inactive ones too when asked).
    template <typename T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : components_)
            if (auto* typed = dynamic_cast<T*>(c); typed && (includeInactive || isActive(*c))) found.push_back(typed);
        return found;
    }
    // Calls `visit(T&)` for each live component of type T in creation order, allocating nothing
    // (the renderer walks its cameras, lights and meshes this way every frame).
    template <typename T, typename Visit>
    void forEachObjectOfType(Visit&& visit, bool includeInactive = false) const {
        const std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (auto* typed = dynamic_cast<T*>(components_[i]); typed && (includeInactive || isActive(*typed)))
                visit(*typed);
    }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Destroys every non-persistent object now (their onDisable/onDestroy run), then runs `build`.
    void load(const Builder& build);

    // ---- the frame loop's phases (called by Application) ----
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runDestructions();   // end of frame
    void notifyQuit();
    void notifyFocus(bool focused);
    // Destroys everything, persistent objects too (the Application is closing).
    void clear();

private:
    friend class GameObject;
    friend class Component;

    static bool isActive(const Component& c);
    void registerComponent(Component& c);
    void requestStart(Component& c) { pendingStarts_.push_back(&c); }
    void requestDestroy(GameObject& object);
    void requestDestroy(Component& component);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void compact();

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;       // every live component, creation order
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingObjectDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    bool needsCompact_ = false;
};

} // namespace engine
