/*
 * Filters the list in place, so indexes count the entries left: if the second of three has no
 * address, the third becomes index 1.
 */
#include "settings/CPVideoList.h"

#include <algorithm>

void CPVideoList::onEnable() {
    std::erase_if(list, [](const VideoAndUrl& entry) { return entry.androidUrl.empty(); });
}

std::string CPVideoList::getUrl(int index) const {
    // The negative test comes before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)].androidUrl;
}
