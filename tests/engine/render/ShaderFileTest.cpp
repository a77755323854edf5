// Shader files: the section format, and every shader of the source tree as GLSL ES 3.00
// (phones and the browser), checked by glslangValidator.
#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"
#include "support/GLTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

// Checks shader files in two steps: first the parser, on short texts held in the tests, then the
// GLSL made from the shader files found on disk. ShaderSource::parse() fills a source or an error
// message, and its stage functions assemble text for a chosen dialect. The last test writes those
// stages to a temporary folder through validates(), which runs the external validator and brings
// its log back, and then compiles the same shader on the GL device. It needs glslangValidator on
// the path and stops at once without it.
TEST(ShaderSourceFormat, malformedFilesAreRefusedWithFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A mistake at one place is expected with file and line; a missing section has no line of its
    // own, so the first two rows expect just the wording.
    const Case cases[] = {
        {"@pass A\nvoid main() {}\n", "no @shader"},
        {"@shader \"X\"\n@common\nfloat f;\n", "no @pass"},
        {"@shader X\n@pass A\n", "f.shader:1: expected @shader \"Name\""},
        {"@shader \"X\"\n@pass A\n@pass A\n", "f.shader:3: pass A appears twice"},
        {"@shader \"X\"\n@pass\n", "f.shader:2: expected @pass NAME"},
        {"@shader \"X\"\n@geometry\n", "f.shader:2: unknown directive @geometry"},
        {"@shader \"X\"\nfloat stray;\n@pass A\n", "f.shader:2: code outside a section"},
    };
    for (const Case& c : cases) {
        ShaderSource s;
        std::string error;
        EXPECT_FALSE(ShaderSource::parse(c.text, "f.shader", s, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(ShaderSourceFormat, sectionsLandInTheirStages) {
    ShaderSource s;
    std::string error;
    ASSERT_TRUE(ShaderSource::parse("@shader \"T/X\"\n// note\n@common\nuniform float k;\n@fragment\nfloat f() { return k; }\n"
                                    "@pass ONE\nvoid main() { fragColor = vec4(f()); }\n@pass TWO\nvoid main() {}\n",
                                    "x.shader", s, error))
        << error;
    EXPECT_EQ(s.name, "T/X");
    ASSERT_EQ(s.passes.size(), 2u);
    // Passes count from 0, so 1 is TWO.
    const std::string frag = s.fragmentStage(1, ShaderDialect::ES300);
    // rfind from position 0 tests for a prefix; GLSL wants #version before other code.
    EXPECT_EQ(frag.rfind("#version 300 es\n", 0), 0u);
    EXPECT_NE(frag.find("uniform float k;"), std::string::npos);
    EXPECT_NE(frag.find("float f()"), std::string::npos);
    EXPECT_EQ(frag.find("fragColor = vec4(f())"), std::string::npos); // pass ONE's code stays out of TWO
    // The same source gives both stages: @common reaches both, while @fragment stays out of the
    // vertex stage.
    const std::string vert = s.vertexStage(ShaderDialect::Desktop330);
    EXPECT_NE(vert.find("uniform float k;"), std::string::npos);
    EXPECT_EQ(vert.find("float f()"), std::string::npos);
    EXPECT_NE(vert.find("gl_VertexID"), std::string::npos); // the built-in full-screen stage
}

// Writes `text` to a file in `dir` with the stage's extension and runs the validator on it.
static bool validates(const TempDir& dir, const std::string& text, const std::string& stem, const char* extension,
                      std::string& log) {
    // The validator takes the stage from the extension, .vert or .frag.
    const auto file = dir / (stem + extension);
    const auto out = dir / (stem + extension + ".log");
    writeFile(file, text);
    // Both output streams go to the log, so the failure message can carry the errors; the quotes
    // keep paths with spaces whole.
    const std::string cmd = "glslangValidator \"" + file.string() + "\" > \"" + out.string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out);
    log.assign(std::istreambuf_iterator<char>(in), {});
    return rc == 0;
}

using ShaderFiles = GLTest;

TEST_F(ShaderFiles, everyPassIsValidGlslEs300AndCompilesHere) {
    ASSERT_EQ(std::system("glslangValidator --version > /dev/null 2>&1"), 0) << "glslangValidator is missing (glslang-tools)";
    const auto files = Shader::shaderFiles();
    ASSERT_FALSE(files.empty());
    const TempDir dir;
    for (const auto& path : files) {
        std::string error;
        auto shader = Shader::loadFile(path, error);
        ASSERT_TRUE(shader) << error;
        const ShaderSource& src = shader->source();
        // Pass names are joined to this stem below, so that the fragment files of one shader do
        // not overwrite each other.
        const std::string stem = std::filesystem::path(path).stem().string();
        std::string log;
        EXPECT_TRUE(validates(dir, src.vertexStage(ShaderDialect::ES300), stem, ".vert", log)) << path << " vertex:\n" << log;
        for (std::size_t i = 0; i < src.passes.size(); ++i)
            EXPECT_TRUE(validates(dir, src.fragmentStage(i, ShaderDialect::ES300), stem + "." + src.passes[i].name, ".frag", log))
                << path << " pass " << src.passes[i].name << ":\n" << log;
        EXPECT_TRUE(shader->compile(error)) << error; // and as desktop GLSL on this device
    }
}
