#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledNotified_) {
        enabledNotified_ = true;
        onEnable();
        if (!started_) gameObject_->scene().requestStart(*this);
    } else if (!enabled && enabledNotified_) {
        enabledNotified_ = false;
        onDisable();
    }
}

RoutineId Component::startRoutine(Routine routine) {
    return RoutineScheduler::instance().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineId id) { RoutineScheduler::instance().stop(id); }

void Component::stopAllRoutines() { RoutineScheduler::instance().stopAll(*this); }

} // namespace engine
