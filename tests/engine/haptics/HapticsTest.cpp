/*
 * Sends three light impacts, the second with the static switch off, and expects two to be counted.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

using engine::Haptics;

TEST(Haptics, ALightImpactIsCountedOnlyWhileEnabled) {
    Haptics::resetCount();
    Haptics::lightImpact();
    Haptics::enabled = false;
    Haptics::lightImpact();
    Haptics::enabled = true;
    Haptics::lightImpact();
    EXPECT_EQ(Haptics::lightImpactCount(), 2);
}
