#pragma once
// StickContent — the eight stirring sticks, made in code: each its own shape (a swept profile),
// colour and pattern, so a lootbox reward is told apart at a glance. The order is fixed: the saved
// stick is an index into it, and index 1 is the stick of a new player.
#include "fluid/StirrerData.h"

#include <memory>
#include <vector>

// Builds the sticks (meshes and materials on the lit shader); call with shaders on the search path.
std::vector<std::shared_ptr<StirrerData>> buildSticks();
