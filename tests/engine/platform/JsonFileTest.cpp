// Reading data files: whatever the bytes, one line naming the file, never a crash or a runaway.
#include "engine/platform/JsonFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::JsonFile;
using engine::JsonLimits;
using Failure = engine::JsonFile::Failure;

namespace {

// Puts depth opening pieces before a 1 and as many closing pieces after it, so nested("[", "]", 2)
// gives [[1]]. The number in the middle adds no level of its own.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

} // namespace

TEST(JsonFile, AGoodDocumentReadsAsTheLibraryParsesIt) {
    const std::string text = R"({"stages": [{"name": "Mug", "turns": [0, 1], "w": 0.5, "big": 18446744073709551615,
                                  "neg": -3, "vip": false, "none": null, "nested": {"a": {"b": []}}}, {}],
                                 "dup": 1, "dup": 2, "empty": {}, "text": "caf\u00e9"})";
    // The text holds the largest unsigned 64-bit number, a repeated key and an escaped letter, so
    // comparing with the library's own parse covers number width, the choice between duplicates
    // and unescaping in one go.
    const JsonFile file = JsonFile::parse(text, "inline");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.root(), nlohmann::json::parse(text));
    EXPECT_EQ(file.source(), "inline");

    TempDir dir;
    writeFile(dir / "doc.json", text);
    const JsonFile fromDisk = JsonFile::read(dir / "doc.json");
    ASSERT_TRUE(fromDisk.ok()) << fromDisk.error();
    EXPECT_EQ(fromDisk.root(), file.root());
}

TEST(JsonFile, MalformedTextIsOneLineWithThePlaceAndWithoutTheTextAroundIt) {
    struct Case {
        std::string text;
        const char* mentions;
    };
    // Lines and columns count from 1, and the column is that of the last character read: in the
    // first row the number starts at column 12 and its last digit stands at 16. The final row
    // passes its length, because a string built from the literal alone would stop at the zero
    // byte.
    const Case cases[] = {
        {"{\"weight\": 1e400}", "line 1, column 16: a number beyond the range of a double"},
        {"[-1e400]", "beyond the range of a double"},
        {"{\n  \"ads\": {\"sdkKey\": \"s3cret\",}\n}", "line 2, column 30: syntax error while parsing object key"},
        {"{\"sdkKey\": s3cret}", "line 1, column 12: syntax error while parsing value - invalid literal"},
        {"", "unexpected end of input"},
        {"{\"a\": 1} trailing", "expected end of input"},
        {"\"\xff\xfe\"", "invalid string"},
        {std::string("{\"a\":\0}", 7), "line 1, column 6"},
    };
    for (const Case& c : cases) {
        const JsonFile file = JsonFile::parse(c.text, "data/bad.json");
        SCOPED_TRACE(file.error());
        EXPECT_EQ(file.failure(), Failure::Malformed);
        EXPECT_TRUE(file.error().starts_with("data/bad.json: is not valid JSON: "));
        EXPECT_NE(file.error().find(c.mentions), std::string::npos);
        EXPECT_EQ(file.error().find('\n'), std::string::npos);
        // The rows with this word hold it once as a proper string and once bare, so a message that
        // echoed the last token would fail here.
        EXPECT_EQ(file.error().find("s3cret"), std::string::npos);
        EXPECT_TRUE(file.root().is_null());
    }
}

TEST(JsonFile, NestingDeeperThanTheLimitIsRefusedBeforeTheTreeIsBuilt) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Level 64 passes and 65 fails, for objects and lists alike. The last row keeps only the
    // 100,000 opening brackets, yet must report TooDeep and not Malformed, so depth has to be
    // judged before the end of the text is reached.
    const Case cases[] = {
        {nested("{\"a\":", "}", 64), true},
        {nested("[", "]", 64), true},
        {nested("{\"a\":", "}", 65), false},
        {nested("[", "]", 65), false},
        {nested("{\"a\":", "}", 10'000), false},
        {nested("[", "]", 100'000), false},
        {nested("[", "]", 100'000).substr(0, 100'000), false}, // never closed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + "… of " + std::to_string(c.text.size()) + " bytes");
        const JsonFile file = JsonFile::parse(c.text, "deep.json");
        EXPECT_EQ(file.ok(), c.ok) << file.error();
        if (c.ok) {
            // Dumping walks the accepted tree down to its innermost value, so a tree at the limit
            // is shown to be usable as well as parsed.
            EXPECT_FALSE(file.root().dump().empty());
        } else {
            EXPECT_EQ(file.failure(), Failure::TooDeep);
            EXPECT_EQ(file.error(), "deep.json: nests objects and lists deeper than 64 levels");
        }
    }
    // The limit is inclusive: [[[1]]] has three levels against 2 and fails, [[1]] has exactly two
    // and passes.
    EXPECT_EQ(JsonFile::parse("[[[1]]]", "x", JsonLimits{.maxDepth = 2}).failure(), Failure::TooDeep);
    EXPECT_TRUE(JsonFile::parse("[[1]]", "x", JsonLimits{.maxDepth = 2}).ok());
}

TEST(JsonFile, FilesThatAreNotThereTooLargeOrEndlessAreRefusedByName) {
    TempDir dir;
    // Five bytes, exactly the limit below; the next file has six.
    writeFile(dir / "exact.json", "[1,2]");
    writeFile(dir / "over.json", "[1,22]");
    const JsonLimits fiveBytes{.maxBytes = 5};

    struct Case {
        std::filesystem::path file;
        JsonLimits limits;
        Failure failure;
        const char* mentions;
    };
    // /dev/zero never ends, so the limit has to act while bytes are being read; waiting for the
    // end of the file would never finish.
    const Case cases[] = {
        {dir / "exact.json", fiveBytes, Failure::None, ""},
        {dir / "over.json", fiveBytes, Failure::TooLarge, "is larger than the 5 bytes a data file may hold"},
        {"/dev/zero", {}, Failure::TooLarge, "is larger than the 4 MiB a data file may hold"},
        {dir / "missing.json", {}, Failure::Missing, "cannot be read (No such file or directory)"},
        {dir.path(), {}, Failure::Unreadable, "cannot be read (Is a directory)"},
    };
    for (const Case& c : cases) {
        const JsonFile file = JsonFile::read(c.file, c.limits);
        SCOPED_TRACE(file.error());
        EXPECT_EQ(file.failure(), c.failure);
        // The row that succeeds has an empty prefix and an empty fragment, which match whatever
        // the text is, so failure() and source() decide it.
        EXPECT_TRUE(file.error().starts_with(c.failure == Failure::None ? "" : c.file.string() + ": "));
        EXPECT_NE(file.error().find(c.mentions), std::string::npos);
        EXPECT_EQ(file.source(), c.file.string());
    }
    EXPECT_EQ(JsonFile::parse("[1,22]", "text", fiveBytes).failure(), Failure::TooLarge);
}

TEST(JsonFile, TextQuotedForAMessageCannotBreakTheLineOrReachTheTerminal) {
    EXPECT_EQ(engine::quotedForMessage("meshes/mug"), "\"meshes/mug\"");
    // The newline and the escape character turn into escapes and the inner quote gets a backslash,
    // so the result stays on one line within its own quotes.
    EXPECT_EQ(engine::quotedForMessage("a\nb\x1b[2Jc\"d"), R"("a\nb\u001b[2Jc\"d")");
    // Valid UTF-8 passes unchanged, while the byte 0xFF, which cannot occur in UTF-8, becomes the
    // three-byte replacement character.
    EXPECT_EQ(engine::quotedForMessage("caf\xc3\xa9 \xff"), "\"caf\xc3\xa9 \xef\xbf\xbd\"");
}
