/*
 * Keeps the asset table in a function-local static, built on first use.
 */
#include "engine/core/Resources.h"

namespace engine {

std::unordered_map<std::type_index, std::vector<Resources::Entry>>& Resources::table() {
    static std::unordered_map<std::type_index, std::vector<Entry>> assets;
    return assets;
}

} // namespace engine
