// The window's size from the settings: the shipped sizes, and sizes no window can have.
#include "app/WindowSize.h"

#include <gtest/gtest.h>

#include <filesystem>

// The two descriptions differ only in the headless flag, so equal results mean that the shipped
// settings agree for both kinds of run. Changing the shipped window size means changing 540 and
// 960 here too.
TEST(WindowSize, HeadlessRunsAreTheSizeOfTheShippedWindow) {
    engine::Settings settings;
    ASSERT_FALSE(settings.loadFile(std::filesystem::path(POURTIDE_SOURCE_DIR) / "assets" / "settings.json"));
    std::string error;
    engine::WindowDesc window;
    engine::WindowDesc headless;
    headless.headless = true;
    ASSERT_TRUE(applyWindowSize(settings, window, error)) << error;
    ASSERT_TRUE(applyWindowSize(settings, headless, error)) << error;
    EXPECT_EQ(window.width, 540);
    EXPECT_EQ(window.height, 960);
    EXPECT_EQ(headless.width, window.width);
    EXPECT_EQ(headless.height, window.height);
}

TEST(WindowSize, ASideNoWindowCanHaveIsRefusedNamingItsKey) {
    struct Case {
        const char* key;
        const char* value;
        const char* message; // empty: accepted
    };
    // The rows sit on both sides of each limit: 0 and 8193 are refused, 1 and 8192 accepted.
    const Case cases[] = {
        {"headless.width", "0", "setting headless.width must be a whole number of pixels from 1 to 8192, not 0"},
        {"headless.height", "-5", "setting headless.height must be a whole number of pixels from 1 to 8192, not -5"},
        {"headless.width", "8193", "setting headless.width must be a whole number of pixels from 1 to 8192, not 8193"},
        {"headless.width", "1", ""},
        {"headless.height", "8192", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        engine::Settings settings;
        // Only one side is set, so the accepted rows also show that a missing setting for the
        // other side is no error.
        settings.set(c.key, c.value);
        engine::WindowDesc desc;
        desc.headless = true;
        std::string error;
        // An empty message stands for acceptance: its first character is then the terminator, so
        // true is expected and the error text must stay empty.
        EXPECT_EQ(applyWindowSize(settings, desc, error), *c.message == '\0');
        EXPECT_EQ(error, c.message);
    }
}
