// The log channel's captures: what a test collects, and what it leaves behind.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(LogCapture, aCaptureInsideAnotherHandsTheLinesBackToTheOuterOneWhenItEnds) {
    LogCapture outer;
    Log::error("before");
    {
        LogCapture inner;
        Log::error("inside");
        EXPECT_EQ(inner.count("inside"), 1);
    }
    Log::error("after");
    ASSERT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.lines()[0].text, "before");
    EXPECT_EQ(outer.lines()[1].text, "after");
    EXPECT_EQ(outer.count("inside"), 0);
}
