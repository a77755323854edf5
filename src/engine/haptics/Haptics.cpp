/*
 * Counts light-impact requests and drops those made while the gate is off.
 */
#include "engine/haptics/Haptics.h"

namespace engine {

void Haptics::lightImpact() {
    if (!enabled) return;
    ++lightImpacts_;
}

} // namespace engine
