// Reading the stage records: the shipped file, and bad files failing with the field named.
#include "scene/StageLoader.h"

#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Returns the path of a freshly written file, so a test can hand its text to loadStages the way
// the game hands over a real one.
fs::path writeTemp(const std::string& name, const std::string& text) {
    // A static local is built on the first call and outlives the calls after it, so paths returned
    // earlier stay readable for the rest of the run.
    static const TempDir dir; // one for the test's process, removed when it exits
    const fs::path p = dir / name;
    writeFile(p, text);
    return p;
}

// The smallest edits below depend on this exact text, spacing included. Its line breaks matter
// too: the message for huge.json counts lines and columns, and there the number 1e400 fills
// columns 98 to 102 of the third line.
const char* kGoodStage = R"({"name":"Mug","customerName":"Maya","customerPicture":"c","mesh":"m",
  "materials":[{"mat":"Body_Paint","defaultColor":"#FFFFFF"}],"paintedMaterialNames":["Paint"],
  "uvPositionTex":"t","targetColors":[{"color":"#FF0000","weight":1},{"color":[0,0,1,1],"weight":2}],
  "colorTurns":[0,1],"position":[0,1,0],"previewRotation":[0,0,0],"dippingRotation":[180,0,0],
  "faceUpRotation":[0,0,0]})";

// A stages file of the good stage with one piece of its text replaced.
std::string replace(std::string text, const std::string& from, const std::string& to) {
    // Swaps the first match alone. A piece that is not in the text makes find return npos, and
    // std::string::replace then throws out_of_range, so a misspelt piece stops the test instead of
    // leaving a good stage to be loaded.
    text.replace(text.find(from), from.size(), to);
    // The stage becomes the sole entry of the array, which is why the expected messages start with
    // stages[0].
    return std::string(R"({"stages":[)") + text + "]}";
}

// Reads the real data from the source tree, so an edit to that file which breaks a rule of the
// loader fails here with the loader's own message.
TEST(StageLoaderTest, TheShippedStagesLoadAndKeepTheirInvariants) {
    std::string error;
    auto stages = loadStages(fs::path(POURTIDE_SOURCE_DIR) / "assets" / "stages.json", error);
    ASSERT_TRUE(stages) << error;
    ASSERT_GE(stages->size(), 3u);
    for (const auto& s : *stages) {
        EXPECT_FALSE(s->colorTurns.empty()) << s->name();
        // Compares each unordered pair once: three colours give 0-1, 0-2 and 1-2. Two equal
        // targets would be refused by the loader as well, as twin.json shows below.
        for (std::size_t i = 0; i < s->targetColors.size(); ++i)
            for (std::size_t j = i + 1; j < s->targetColors.size(); ++j)
                EXPECT_FALSE(s->targetColors[i].color == s->targetColors[j].color) << s->name();
    }
}

TEST(StageLoaderTest, AGoodStageReadsEveryField) {
    std::string error;
    auto stages = loadStages(writeTemp("good.json", std::string(R"({"stages":[)") + kGoodStage + "]}"), error);
    // Has to be an ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(stages) << error;
    const PaintableObject& s = *stages->front();
    EXPECT_EQ(s.name(), "Mug");
    EXPECT_EQ(s.materials[0].mat.name(), "Body_Paint");
    // The second colour is written as an array of four components and the first as hex text, so
    // one stage exercises both notations.
    EXPECT_EQ(s.targetColors[1].color, engine::Color(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(s.targetColors[1].weight, 2.0f);
    EXPECT_EQ(s.dippingRotation.x, 180.0f);
    // The text has no scale entry, so this checks the default of 1 and not a value that was read.
    EXPECT_EQ(s.scale, 1.0f);
}

// Covers the kinds of failure the loader tells apart: broken JSON, a missing field, text that is
// no colour, and values that clash with others in the same stage. In turn.json there are two
// colours, so the valid turns are 0 and 1 and the 5 is refused; in twin.json the second colour
// repeats the first, and the later one, index 1, is named.
TEST(StageLoaderTest, BadFilesNameTheFileTheFieldAndWhatWasExpected) {
    struct Case { const char* name; std::string text; const char* message; };
    const std::vector<Case> cases = {
        {"empty.json", R"({"stages":[]})", "stages: expected at least one stage, found none"},
        {"broken.json", "{\"stages\": [", "is not valid JSON"},
        {"turn.json", replace(kGoodStage, "[0,1]", "[0,5]"),
         "stages[0].colorTurns[1]: expected an index into targetColors (0 to 1), found 5"},
        {"twin.json", replace(kGoodStage, "[0,0,1,1]", "\"#FF0000\""),
         "stages[0].targetColors[1].color: expected a colour unlike the others"},
        {"colour.json", replace(kGoodStage, "\"#FFFFFF\"", "\"white\""), "stages[0].materials[0].defaultColor: expected a colour"},
        {"missing.json", replace(kGoodStage, "\"mesh\":\"m\",", ""), "stages[0].mesh: expected text, but it is missing"},
        {"huge.json", replace(kGoodStage, "\"weight\":2", "\"weight\":1e400"), "is not valid JSON: line 3, column 102: a number beyond the range of a double"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case, so a message left by an earlier file cannot satisfy a later
        // check.
        std::string error;
        const fs::path file = writeTemp(c.name, c.text);
        EXPECT_FALSE(loadStages(file, error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        // Searches for a part of the message, so a case may give just its beginning or leave out
        // the path in front.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // No file exists here, so the message can name no field and speaks of reading instead.
    EXPECT_FALSE(loadStages("/nonexistent/stages.json", error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

// These files are valid JSON of the right shape whose values are still unusable. The two wrap
// cases matter because of narrowing: 4294967297 is 2^32 + 1 and cut to 32 bits would become 1, a
// valid turn, while -4294967296 would become 0. The range must therefore be checked before the
// number is made an int.
TEST(StageLoaderTest, ValuesTheGameCannotPlayAreRefusedWithTheField) {
    // Spans a line break and must match the good stage character for character, or the replacement
    // throws.
    const std::string goodColours = R"("targetColors":[{"color":"#FF0000","weight":1},{"color":[0,0,1,1],"weight":2}],
  "colorTurns":[0,1])";
    // Swaps in other colours and empties the turns as well. With the old turns 0 and 1, an empty
    // colour list would also hold indexes out of range, and the message could be about those
    // instead.
    auto colours = [&](const std::string& targetColors) {
        return replace(kGoodStage, goodColours, R"("targetColors":)" + targetColors + R"(,"colorTurns":[])");
    };
    struct Case { const char* name; std::string text; const char* message; };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The axis 1e-30 is
    // not zero, yet its square, 1e-60, is too small for a float, so a length worked out in floats
    // comes to 0. In hex colours the last two digits are alpha, which makes #FF000000 a clear red.
    // In escape.json the raw string puts the escapes into the file unchanged; JSON turns them into
    // a real newline and escape character, and the message must show them escaped again.
    const std::vector<Case> cases = {
        {"wrap.json", replace(kGoodStage, "[0,1]", "[0,4294967297]"),
         "stages[0].colorTurns[1]: expected a whole number from -2147483648 to 2147483647, found 4294967297"},
        {"wrapNegative.json", replace(kGoodStage, "[0,1]", "[-4294967296,1]"),
         "stages[0].colorTurns[0]: expected a whole number from -2147483648 to 2147483647, found -4294967296"},
        {"weight.json", replace(kGoodStage, "\"weight\":2", "\"weight\":1e39"),
         "stages[0].targetColors[1].weight: expected a number within a float's range, found 1e+39"},
        {"scale.json", replace(kGoodStage, "\"faceUpRotation\"", "\"scale\":1e39,\"faceUpRotation\""),
         "stages[0].scale: expected a number within a float's range"},
        {"pose.json", replace(kGoodStage, "[180,0,0]", "[180,-1e39,0]"),
         "stages[0].dippingRotation[1]: expected a number within a float's range"},
        {"noColours.json", colours("[]"), "stages[0].targetColors: expected at least one colour with alpha above 0"},
        {"zeroWeights.json", colours(R"([{"color":"#FF0000","weight":0},{"color":"#00FF00","weight":0}])"),
         "stages[0].targetColors: expected at least one colour with alpha above 0 and a weight above 0"},
        {"allClear.json", colours(R"([{"color":"#FF000000","weight":1},{"color":[0,1,0,0],"weight":3}])"),
         "stages[0].targetColors: expected at least one colour with alpha above 0 and a weight above 0"},
        {"climb.json", replace(kGoodStage, "\"mesh\":\"m\"", "\"mesh\":\"meshes/../../secret\""),
         "stages[0].mesh: expected a path inside the data folder, found \"meshes/../../secret\""},
        {"absolute.json", replace(kGoodStage, "\"uvPositionTex\":\"t\"", "\"uvPositionTex\":\"/etc/passwd\""),
         "stages[0].uvPositionTex: expected a path inside the data folder"},
        {"parent.json", replace(kGoodStage, "\"customerPicture\":\"c\"", "\"customerPicture\":\"..\""),
         "stages[0].customerPicture: expected a path inside the data folder"},
        {"material.json", replace(kGoodStage, "\"mat\":\"Body_Paint\"", "\"mat\":\"../Body_Paint\""),
         "stages[0].materials[0].mat: expected a path inside the data folder"},
        {"escape.json", replace(kGoodStage, "\"mesh\":\"m\"", R"("mesh":"../\n\u001b[2J")"),
         R"(stages[0].mesh: expected a path inside the data folder, found "../\n\u001b[2J")"},
        {"noAxis.json", replace(kGoodStage, "\"faceUpRotation\"", "\"axisVector\":[0,0,0],\"faceUpRotation\""),
         "stages[0].axisVector: expected a direction (a length above 0), found [0, 0, 0]"},
        {"tinyAxis.json", replace(kGoodStage, "\"faceUpRotation\"", "\"axisVector\":[1e-30,0,0],\"faceUpRotation\""),
         "stages[0].axisVector: expected a direction (a length above 0), found [1e-30, 0, 0]"},
        {"noMesh.json", replace(kGoodStage, "\"mesh\":\"m\"", "\"mesh\":\"\""),
         "stages[0].mesh: expected the name of a file in the data folder, found \"\""},
        {"noMask.json", replace(kGoodStage, "\"uvPositionTex\":\"t\"", "\"uvPositionTex\":\"\""),
         "stages[0].uvPositionTex: expected the name of a file in the data folder"},
        {"noPortrait.json", replace(kGoodStage, "\"customerPicture\":\"c\"", "\"customerPicture\":\"\""),
         "stages[0].customerPicture: expected the name of a file in the data folder"},
        {"noMaterial.json", replace(kGoodStage, "\"mat\":\"Body_Paint\"", "\"mat\":\"\""),
         "stages[0].materials[0].mat: expected the name of a file in the data folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const fs::path file = writeTemp(c.name, c.text);
        EXPECT_FALSE(loadStages(file, error));
        // Stricter than the test above: the path has to open the message, followed by a colon and
        // a space.
        EXPECT_TRUE(error.starts_with(file.string() + ": ")) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The message must stay on one line with no terminal control character, even when the
        // refused value holds both.
        EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos) << error;
    }
    // One active colour among inactive ones is a playable stage; so is a dotted name that stays inside.
    std::string stage = kGoodStage;
    // The first colour is clear despite its weight of 5 and the second is opaque with weight 1, so
    // a single colour that meets both conditions is enough. The turns still point at both.
    stage.replace(stage.find(goodColours), goodColours.size(),
                  R"("targetColors":[{"color":"#FF000000","weight":5},{"color":"#00FF00","weight":1}],"colorTurns":[0,1])");
    // The 10 is the length of the replaced piece, quotes and colon included. The new path has a
    // single-dot folder and two dots inside a name, neither of which climbs out as a ".." folder
    // would.
    stage.replace(stage.find("\"mesh\":\"m\""), 10, "\"mesh\":\"meshes/./mug..v2\"");
    std::string error;
    EXPECT_TRUE(loadStages(writeTemp("playable.json", R"({"stages":[)" + stage + "]}"), error)) << error;
}

TEST(StageLoaderTest, RegisteringMakesTheGameManagerAssetWithTheStages) {
    engine::Application app;
    std::string error;
    ASSERT_TRUE(registerStages(fs::path(POURTIDE_SOURCE_DIR) / "assets" / "stages.json", error)) << error;
    // Both sides come from the same registration: the manager's own count, and the stages found in
    // the resources under their common prefix.
    EXPECT_EQ(GameManager::Instance().stageCount(), static_cast<int>(engine::Resources::loadAll<PaintableObject>("stages/").size()));
    // The log switch is shared by the whole process, so it is put back on for the tests that run
    // after this one.
    engine::Log::setEnabled(true);
}

} // namespace
