/*
 * Compares md5Hex with known digests as exact lower-case hex text, first over a table of plain
 * strings and then over inputs chosen for their bytes.
 */
#include "engine/platform/Md5.h"

#include <gtest/gtest.h>

TEST(Md5, MatchesTheTestSuiteOfRfc1321) {
    const std::pair<const char*, const char*> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // The 62-byte and 80-byte rows need two 64-byte blocks once padding and length are added; the
    // shorter ones fit in one.
    for (const auto& [text, digest] : suite) EXPECT_EQ(engine::md5Hex(text), digest) << '"' << text << '"';
}

TEST(Md5, HashesTheUtf8BytesAsGivenAndKeepsLeadingZeros) {
    EXPECT_EQ(engine::md5Hex("Pourtide caf\xC3\xA9 \xE2\x98\x95"), "8fabfd63b94cf5da9630aa9c43f17603");
    // The explicit length keeps the zero byte and the b after it in the input.
    EXPECT_EQ(engine::md5Hex(std::string_view("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
    EXPECT_EQ(engine::md5Hex("device738"), "000b936957b18f28ca8f0b6ce494e7bc");
}
