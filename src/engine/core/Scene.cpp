/*
 * Owns the game objects and runs starts, updates and destruction over lists that hooks may change
 * during a walk. Destroy requests wait in two queues until runDestructions empties them. A
 * destroyed component or object leaves a null slot, so the indexes of a running walk stay valid,
 * and compact closes the gaps afterwards. load settles pending destruction before it replaces the
 * scene's content.
 */
#include "engine/core/Scene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

namespace engine {

Scene::Scene() = default;

// Clearing here lets onDisable and onDestroy run while the scene's lists still exist.
Scene::~Scene() { clear(); }

Scene& Scene::active() { return Application::instance().scene(); }

GameObject& Scene::createObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
    return *objects_.back();
}

bool Scene::isActive(const Component& c) {
    return !c.destroyRequested_ && c.gameObject_->activeInHierarchy();
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (!o->destroyRequested_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Scene::registerComponent(Component& c) { components_.push_back(&c); }

void Scene::runStarts() {
    // Starts can add components; those that become ready now start in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // Null marks a component destroyed while it was queued; the started_ test covers one
        // queued twice.
        if (!c || c->started_) { pendingStarts_[i] = nullptr; continue; }
        if (!c->isActiveAndEnabled()) { pendingStarts_[i] = nullptr; continue; } // re-queued on enable
        c->started_ = true;
        // Emptied before the call, because start may grow the vector and move its slots.
        pendingStarts_[i] = nullptr;
        c->start();
    }
    pendingStarts_.clear();
}

void Scene::runUpdates() {
    // The count is taken once, so components added by an update wait for the next pass. The list
    // may grow during the walk but must not shrink.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void Scene::runLateUpdates() {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
}

void Scene::requestDestroy(GameObject& object) {
    if (object.destroyRequested_) return;
    // The mark hides the object from the lookups by name and tag, while its components keep
    // updating until destroyNow.
    object.destroyRequested_ = true;
    pendingObjectDestroys_.push_back(&object);
}

void Scene::requestDestroy(Component& component) {
    if (component.destroyRequested_) return;
    // The component's own flag is set only when it is destroyed, so the queue itself is searched
    // for duplicates. Until then the component keeps running.
    if (std::find(pendingComponentDestroys_.begin(), pendingComponentDestroys_.end(), &component) !=
        pendingComponentDestroys_.end())
        return;
    pendingComponentDestroys_.push_back(&component);
}

void Scene::destroyComponentNow(Component& c) {
    if (c.enabledNotified_) {
        c.enabledNotified_ = false;
        c.onDisable();
    }
    c.notifyStopped();
    // Set before onDestroy, so getComponent no longer returns the component and a destroy request
    // from inside the hook is ignored.
    c.destroyRequested_ = true;
    if (c.awoken_) c.onDestroy();
    // Slots are nulled rather than erased, since runStarts or an update pass may be walking these
    // lists.
    std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
    needsCompact_ = true;
}

void Scene::destroyNow(GameObject& object) {
    // Children first, so a parent's onDestroy still finds its object whole.
    while (!object.transform().children().empty()) destroyNow(object.transform().children().back()->gameObject());
    // Last added goes first. The transform is skipped because it is freed with the object.
    for (std::size_t i = object.components_.size(); i-- > 0;) {
        Component& c = *object.components_[i];
        if (dynamic_cast<Transform*>(&c)) continue;
        if (!c.destroyRequested_) destroyComponentNow(c);
    }
    // The loop over the children above relies on this to shorten the parent's list and come to an
    // end.
    object.transform().detachFromParent();
    object.destroyRequested_ = true;
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != objects_.end()) it->reset(); // frees the object; the slot is compacted below
    needsCompact_ = true;
}

void Scene::runDestructions() {
    // Destroying can request more destruction (an onDestroy that destroys); loop until settled.
    while (!pendingComponentDestroys_.empty() || !pendingObjectDestroys_.empty()) {
        // Taking the queue leaves an empty one for requests made by the hooks, which the next
        // round handles.
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (Component* c : components) {
            if (c->destroyRequested_) continue; // went with its object already
            auto& owned = c->gameObject_->components_;
            destroyComponentNow(*c);
            // Looked up only after the hooks, because onDestroy may have added components and
            // moved the entries.
            auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == c; });
            if (it != owned.end()) owned.erase(it);
        }
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        // A queued pointer may name a freed object, so it is compared by address before it is
        // used.
        for (GameObject* o : objects) {
            // Already gone with a destroyed parent?
            const bool alive = std::any_of(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
            if (alive) destroyNow(*o);
        }
    }
    compact();
}

void Scene::compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(components_, nullptr);
    std::erase_if(objects_, [](const auto& o) { return !o; });
}

void Scene::load(const Builder& build) {
    // Run first, so that no queued component pointer outlives an object destroyed below.
    runDestructions();
    // Roots are collected before any is destroyed, because destruction changes objects_. With root
    // A and its child B, only A is listed and B goes with it.
    std::vector<GameObject*> doomed;
    for (const auto& o : objects_)
        if (o && !o->transform().parent() && !o->persistent_) doomed.push_back(o.get());
    for (GameObject* o : doomed) destroyNow(*o);
    compact();
    if (build) build();
}

void Scene::notifyQuit() {
    // Unlike the update passes, this does not ask for started_, so a component still waiting for
    // its start is told too.
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->onApplicationQuit();
}

void Scene::notifyFocus(bool focused) {
    const std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->onApplicationFocus(focused);
}

void Scene::clear() {
    // The requests can be dropped because every root goes below, persistent ones included.
    pendingComponentDestroys_.clear();
    pendingObjectDestroys_.clear();
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o && !o->transform().parent()) roots.push_back(o.get());
    for (GameObject* o : roots) destroyNow(*o);
    compact();
    pendingStarts_.clear();
}

} // namespace engine
