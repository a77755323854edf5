/*
 * Brings an index into a list's range; an empty list gives 0, which still must not be used to
 * index it.
 */
#include "core/IndexGuards.h"

#include <algorithm>

int wrapIndex(int index, int count) {
    if (count <= 0) return 0;
    const int r = index % count;
    // The remainder keeps the sign of index: -1 of 3 gives -1, then 2.
    return r < 0 ? r + count : r;
}

int indexOrFallback(int index, int count, int fallback) {
    if (count <= 0) return 0;
    if (index >= 0 && index < count) return index;
    return std::clamp(fallback, 0, count - 1);
}
