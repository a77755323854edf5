// Saved indices brought back into range before they index a list.
#include "core/IndexGuards.h"

#include <gtest/gtest.h>

TEST(IndexGuardsTest, SavedIndicesComeBackIntoRange) {
    struct Case { int index, count, fallback, wrapped, orFallback; };
    for (Case c : {Case{7, 3, 1, 1, 1}, Case{-1, 3, 1, 2, 1}, Case{2, 3, 1, 2, 2}, Case{5, 1, 1, 0, 0},
                   Case{4, 0, 1, 0, 0}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(wrapIndex(c.index, c.count), c.wrapped);
        EXPECT_EQ(indexOrFallback(c.index, c.count, c.fallback), c.orFallback);
    }
}
