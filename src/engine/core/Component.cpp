/*
 * Turns changes of the enabled flag into onEnable and onDisable hooks and passes stop notices to a
 * program-wide listener list. setEnabled fires a hook only once awake has run and while the object
 * is active. Otherwise it just stores the flag, which GameObject's activation walk reads later.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <vector>

namespace engine {
namespace {

// Function-local: listeners register from static initialisers in other files.
std::vector<Component::StopListener>& stopListeners() {
    static std::vector<Component::StopListener> listeners;
    return listeners;
}

} // namespace

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledNotified_) {
        // Set before the hook runs, so a setEnabled(false) made inside onEnable is matched by an
        // onDisable.
        enabledNotified_ = true;
        onEnable();
        if (!started_) gameObject_->scene().requestStart(*this);
    } else if (!enabled && enabledNotified_) {
        enabledNotified_ = false;
        onDisable();
    }
}

bool Component::addStopListener(StopListener listener) {
    stopListeners().push_back(listener);
    return true;
}

void Component::notifyStopped() const {
    for (StopListener listener : stopListeners()) listener(*this);
}

} // namespace engine
