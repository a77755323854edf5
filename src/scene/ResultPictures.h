#pragma once
// ResultPictures — the result screen's own pictures, drawn in code into the UI atlas once per
// process: a gold coin and a check mark. Both are square; the check is white, to be tinted.
#include "engine/ui/Sprite.h"

#include <memory>

namespace ResultPictures {

// A gold coin with a rim, a raised star and a highlight, `size` pixels across.
std::shared_ptr<engine::Sprite> coin(int size = 128);
// A rounded check-mark stroke, `size` pixels across.
std::shared_ptr<engine::Sprite> checkMark(int size = 96);

} // namespace ResultPictures
