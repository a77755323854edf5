/*
 * Gives objects their transform, attaches components and runs the activation hooks down the
 * hierarchy. create makes the object in the active scene and then calls setTransform, which has to
 * come before anything that reads transform_. attach and propagateActivation share the awoken_ and
 * enabledNotified_ flags with Component::setEnabled, so whichever gets there first runs the hook
 * and the others skip it. Starts and destruction are only requested here; the scene carries them
 * out.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : Object(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
    GameObject& object = Scene::active().createObject(std::move(name));
    object.setTransform(std::make_unique<Transform>(), parent);
    return object;
}

void GameObject::setTransform(std::unique_ptr<Transform> transform, Transform* parent) {
    Transform* old = transform_;
    std::vector<Transform*> children;
    if (old) {
        // Copied out first, because erasing the component entry below frees the old transform
        // together with its child list.
        children = old->children_;
        // Without a new parent the replacement stays under the old one, though it joins the end of
        // that parent's child list.
        parent = parent ? parent : old->parent_;
        old->detachFromParent();
        components_.erase(components_.begin()); // the transform is always first
    }
    transform_ = transform.get();
    transform->gameObject_ = this;
    components_.insert(components_.begin(), std::move(transform));
    for (Transform* child : children) child->parent_ = transform_;
    transform_->children_ = std::move(children);
    if (parent) {
        transform_->parent_ = parent;
        parent->children_.push_back(transform_);
    }
}

GameObject* GameObject::find(std::string_view name) { return Scene::active().find(name); }
GameObject* GameObject::findWithTag(std::string_view tag) { return Scene::active().findWithTag(tag); }

void GameObject::dontDestroyOnLoad(GameObject& object) {
    // The flag goes on the root because Scene::load tests it on parentless objects only.
    object.transform().root()->gameObject().persistent_ = true;
}

void GameObject::destroy(GameObject& object) { object.scene_->requestDestroy(object); }

void GameObject::destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) return; // a transform goes only with its object
    component.gameObject().scene_->requestDestroy(component);
}

std::size_t GameObject::childCount() const { return transform_->children().size(); }

GameObject& GameObject::child(std::size_t index) const { return transform_->children()[index]->gameObject(); }

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor this object is inactive before and after the change, so only the
    // flag is stored and no hooks run.
    const bool parentActive = !transform_->parent() || transform_->parent()->gameObject().activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) propagateActivation(active);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    // On an inactive object awake waits for propagateActivation.
    if (!activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    // Everything is tested again because awake may have disabled, destroyed or deactivated the
    // component, or already caused onEnable by switching it off and on.
    if (c.enabled_ && !c.destroyRequested_ && activeInHierarchy() && !c.enabledNotified_) {
        c.enabledNotified_ = true;
        c.onEnable();
    }
    if (!c.started_) scene_->requestStart(c);
}

void GameObject::propagateActivation(bool nowActive) {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyRequested_) continue;
        if (nowActive) {
            if (!activeInHierarchy()) return; // a hook deactivated us again
            if (!c.awoken_) {
                c.awoken_ = true;
                c.awake();
            }
            if (c.enabled_ && !c.enabledNotified_ && activeInHierarchy()) {
                c.enabledNotified_ = true;
                c.onEnable();
            }
            if (!c.started_) scene_->requestStart(c);
        } else {
            if (c.enabledNotified_) {
                c.enabledNotified_ = false;
                c.onDisable();
            }
            // Sent for disabled components too, after any onDisable.
            c.notifyStopped();
        }
    }
    for (std::size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject& child = transform_->children()[i]->gameObject();
        // A child switched off itself was inactive already, so its whole subtree is left alone.
        if (child.activeSelf_) child.propagateActivation(nowActive);
    }
}

} // namespace engine
