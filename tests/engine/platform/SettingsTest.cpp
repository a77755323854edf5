/*
 * Checks a settings table that flattens JSON objects into dotted keys and stores each value as
 * text, converting it only when a typed getter asks. Sources are applied in call order, and a
 * later one replaces single keys. Loading and overriding return an optional error: an empty one
 * means success, which is why the tests assert false on it. Doubtful values and unknown override
 * keys give log warnings instead, so those tests also count captured lines.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using engine::LogCapture;
using engine::Settings;

TEST(Settings, NestedObjectsFlattenToDottedKeys) {
    Settings settings;
    ASSERT_FALSE(settings.loadText(R"({
        "ads": {"sdkKey": "k-1", "interstitial": {"unitId": "u-2", "minGap": 45}},
        "access.url": "https://example.test/client/access",
        "social": ["a", "b"],
        "empty": {}
    })", "inline"));
    EXPECT_EQ(settings.getString("ads.sdkKey"), "k-1");
    EXPECT_EQ(settings.getString("ads.interstitial.unitId"), "u-2");
    EXPECT_EQ(settings.getInt("ads.interstitial.minGap"), 45);
    EXPECT_EQ(settings.getString("access.url"), "https://example.test/client/access");
    // A list is not flattened; it is kept under one key as compact JSON text.
    EXPECT_EQ(settings.getString("social"), R"(["a","b"])");
    // Only leaves become keys, so neither a branch nor an empty object can be looked up.
    EXPECT_FALSE(settings.has("ads"));
    EXPECT_FALSE(settings.has("empty"));
}

TEST(Settings, LaterSourcesWinKeyByKey) {
    TempDir dir;
    writeFile(dir / "settings.json",
              R"({"ads": {"sdkKey": "base", "fill": 0.9, "fail": 0.1}, "bot": {"speed": 2}, "url": ""})");
    // Sets a single key inside ads and leaves its neighbours out, while null stands in place of
    // the whole bot object.
    writeFile(dir / "local.json", R"({"ads": {"fill": 0.5}, "bot": null})");
    Settings settings;
    ASSERT_FALSE(settings.loadFile(dir / "settings.json"));
    ASSERT_FALSE(settings.loadFile(dir / "local.json"));
    ASSERT_FALSE(settings.applyOverride("ads.sdkKey=from-command-line"));
    ASSERT_FALSE(settings.applyOverride("url=http://127.0.0.1:8080/a?b=c"));

    EXPECT_EQ(settings.getString("ads.sdkKey"), "from-command-line");
    EXPECT_FLOAT_EQ(settings.getFloat("ads.fill"), 0.5f);
    EXPECT_FLOAT_EQ(settings.getFloat("ads.fail"), 0.1f) << "keys a later file leaves out are kept";
    EXPECT_FALSE(settings.has("bot.speed")) << "null removes everything below the key";
    EXPECT_EQ(settings.getString("url"), "http://127.0.0.1:8080/a?b=c") << "split at the first '='";

    // Overrides have no lasting priority: they win only because they come last. Whoever loads a
    // file after applying them loses them for the keys that file holds.
    ASSERT_FALSE(settings.loadText(R"({"ads": {"sdkKey": "last file"}})", "later"));
    EXPECT_EQ(settings.getString("ads.sdkKey"), "last file");
}

TEST(Settings, ValuesConvertWhenReadAndBadOnesGiveTheDefaultWithAWarning) {
    // An empty optional means that the conversion must fail, give the caller's default and log one
    // warning. The text "4.0" is a valid int because its value is whole, while "4.5" is not.
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    const Case cases[] = {
        {"12", 12, 12.0f, {}},     {"-3", -3, -3.0f, {}},   {"1e3", 1000, 1000.0f, {}},
        {"4.0", 4, 4.0f, {}},      {"4.5", {}, 4.5f, {}},   {"12abc", {}, {}, {}},
        {"", {}, {}, {}},          {"1", 1, 1.0f, true},    {"0", 0, 0.0f, false},
        {"true", {}, {}, true},    {"false", {}, {}, false}, {"yes", {}, {}, {}},
        {"3000000000", {}, 3e9f, {}}, {"inf", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Settings settings;
        settings.set("k", c.text);
        // The default -99 appears in no row, so a fallback cannot be mistaken for a converted
        // number.
        LogCapture log;
        EXPECT_EQ(settings.getInt("k", -99), c.asInt.value_or(-99));
        EXPECT_FLOAT_EQ(settings.getFloat("k", -99.0f), c.asFloat.value_or(-99.0f));
        // Here the default equals one of the real answers, so for "true" and "yes" the value alone
        // proves nothing; the warning count below tells success from fallback.
        EXPECT_EQ(settings.getBool("k", true), c.asBool.value_or(true));
        // One warning is expected per failed getter: "1" gives 0, "12" gives 1 because it is no
        // bool, "true" gives 2, and "12abc" gives 3.
        const int failures = !c.asInt + !c.asFloat + !c.asBool;
        EXPECT_EQ(static_cast<int>(log.lines().size()), failures);
        EXPECT_EQ(log.count("\"k\""), failures);
        EXPECT_EQ(settings.getString("k"), c.text);
    }

    Settings fromJson;
    ASSERT_FALSE(fromJson.loadText(R"({"flag": true, "ratio": 0.25, "count": 7})", "inline"));
    EXPECT_TRUE(fromJson.getBool("flag"));
    // JSON values are kept as text, so a bool can also be read as a string.
    EXPECT_EQ(fromJson.getString("flag"), "true");
    EXPECT_EQ(fromJson.getString("ratio"), "0.25");
    EXPECT_EQ(fromJson.getInt("count"), 7);
    EXPECT_EQ(fromJson.getInt("missing", 5), 5);
}

TEST(Settings, AMalformedSourceIsOneClearErrorAndChangesNothing) {
    TempDir dir;
    writeFile(dir / "broken.json", "{\n  \"ads\": {\"sdkKey\": \"x\",}\n}\n");
    writeFile(dir / "list.json", "[1, 2]");
    writeFile(dir / "huge.json", R"({"sim": {"ads": {"fillRate": 1e400}}})");
    // Balanced brackets, so the depth is the only thing wrong with this text.
    writeFile(dir / "deep.json", std::string(10'000, '[') + std::string(10'000, ']'));
    std::string deepObject;
    // Together with the lines around it this builds 10,000 nested objects around a 1, so objects
    // are tested for depth as well as lists.
    for (int i = 0; i < 10'000; ++i) deepObject += "{\"a\":";
    writeFile(dir / "deepObject.json", deepObject + "1" + std::string(10'000, '}'));
    Settings settings;
    settings.set("ads.sdkKey", "kept");

    struct Case {
        std::optional<std::string> error;
        std::vector<std::string> mentions;
    };
    // The calls run here, in order and against the same settings, while the array is being filled;
    // the loop afterwards only inspects the returned errors.
    const Case cases[] = {
        {settings.loadFile(dir / "broken.json"), {(dir / "broken.json").string(), "line 2"}},
        {settings.loadFile(dir / "list.json"), {"list.json", "top level must be an object", "array"}},
        {settings.loadFile(dir / "missing.json"), {"missing.json", "cannot be read", "No such file"}},
        {settings.loadFile(dir / "huge.json"), {"huge.json", "line 1", "beyond the range of a double"}},
        {settings.loadFile(dir / "deep.json"), {"deep.json", "deeper than"}},
        {settings.loadFile(dir / "deepObject.json"), {"deepObject.json", "deeper than"}},
        {settings.loadFile("/dev/zero"), {"/dev/zero", "is larger than"}},
        {settings.loadText("", "empty.json"), {"empty.json"}},
        {settings.applyOverride("ads.sdkKey"), {"--set ads.sdkKey", "expected key=value"}},
        {settings.applyOverride("=value"), {"key before '=' is empty"}},
    };
    for (const Case& c : cases) {
        // Must stop the test when there is no error, because the following lines dereference it.
        ASSERT_TRUE(c.error);
        SCOPED_TRACE(*c.error);
        EXPECT_EQ(c.error->find('\n'), std::string::npos) << "one line";
        for (const std::string& part : c.mentions) EXPECT_NE(c.error->find(part), std::string::npos) << part;
    }
    EXPECT_EQ(settings.getString("ads.sdkKey"), "kept");
}

TEST(Settings, AnOverrideOfAKeyNoFileHoldsIsKeptWithOneWarningNamingIt) {
    Settings settings;
    ASSERT_FALSE(settings.loadText(R"({"ads": {"sdkKey": "base"}})", "settings.json"));
    LogCapture log;
    ASSERT_FALSE(settings.applyOverride("ads.sdkKey=known"));
    // The loaded file holds this key, so overriding it is silent.
    EXPECT_TRUE(log.lines().empty());
    // An unknown key is not an error: the call succeeds, the value is stored, and only the log
    // mentions it.
    ASSERT_FALSE(settings.applyOverride("no.such.key=1"));
    ASSERT_FALSE(settings.applyOverride("ads=1")) << "a branch is not a key";
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.count("--set \"no.such.key\""), 1);
    EXPECT_EQ(log.count("--set \"ads\""), 1);
    EXPECT_EQ(settings.getString("no.such.key"), "1");
}
