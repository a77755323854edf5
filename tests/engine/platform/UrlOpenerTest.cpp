// Which addresses are handed to the system's opener, and what a refusal leaves behind.
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UrlOpener, OnlyWebAddressesWithAHostReachTheOpener) {
    struct Case { const char* url; bool opened; };
    // The scheme is matched without regard to case. Having http or https is not enough: a missing
    // host, a user part before the host, or a space or newline is refused too, and leading blanks
    // are not trimmed away.
    const Case cases[] = {
        {"https://www.youtube.com/@brisklanegames", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/path?q=1#top", true},
        {"https://play.google.com/store/apps/details?id=com.brisklane.knotrush", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"https://evil.example@bank.example/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"  https://example.com", false},
        {"", false},
    };
    std::vector<std::string> handed;
    // The handler records addresses instead of opening them. It is shared by the whole process and
    // refers to the local vector.
    engine::UrlOpener::setHandler([&](const std::string& url) { handed.push_back(url); return true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        handed.clear();
        engine::LogCapture log;
        EXPECT_EQ(engine::UrlOpener::open(c.url, "Test"), c.opened);
        // Checks the handler itself as well as the returned value, so a refused address that was
        // handed over would be noticed.
        EXPECT_EQ(handed.size(), c.opened ? 1u : 0u);
        EXPECT_EQ(log.count("Test: refused to open an address that is not http or https"), c.opened ? 0 : 1);
    }
    // The handler must be removed before the vector it refers to is destroyed.
    engine::UrlOpener::setHandler({});
}

TEST(UrlOpener, WithoutAnOpenerNothingIsOpened) {
    // An empty handler means there is no opener, so even a well-formed address gives false.
    engine::UrlOpener::setHandler({});
    EXPECT_FALSE(engine::UrlOpener::open("https://example.com", "Test"));
}

} // namespace
