// Render targets, blits, read-back and materials on the real GL path (headless Mesa).
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/window/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "support/GLTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace engine;

namespace {

// A 2 × 2 picture whose four texels differ, to catch flips and channel mix-ups.
std::shared_ptr<Texture2D> quadrants() {
    auto t = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBAFloat, "quadrants");
    t->setPixel(0, 0, {1, 0, 0, 1});     // bottom left
    t->setPixel(1, 0, {0, 1, 0, 0.5f});  // bottom right
    t->setPixel(0, 1, {0, 0, 1, 0.25f}); // top left
    t->setPixel(1, 1, {1, 1, 1, 0});     // top right
    // setPixel writes the CPU side; a later blit sees the change once apply() has announced it.
    t->apply();
    return t;
}

// A pass that writes its `value` uniform to every texel.
std::shared_ptr<Shader> constantFill() {
    std::string error;
    auto shader = Shader::fromSource(R"(@shader "Test/Constant"
@fragment
uniform vec4 value;
@pass FILL
void main() { fragColor = value; }
)", "constant", error);
    // An ASSERT returns void and cannot stand in a function with a result, so a failure is
    // recorded here and callers assert on the returned pointer before using it.
    EXPECT_TRUE(shader) << error;
    return shader;
}

// Compares channel by channel with non-fatal checks, so one wrong channel does not hide the
// others. The default tolerance suits float and half-float targets; comparisons with 8-bit data
// pass a wider one, since rounding to steps of 1/255 can move a value by about 0.002.
void expectColor(const Color& got, const Color& want, float tol = 1e-3f) {
    EXPECT_NEAR(got.r, want.r, tol);
    EXPECT_NEAR(got.g, want.g, tol);
    EXPECT_NEAR(got.b, want.b, tol);
    EXPECT_NEAR(got.a, want.a, tol);
}

} // namespace

using RenderTargetTest = GLTest;

// Row order shows in red: the bottom left texel has 1 and the top left 0, so a vertical flip would
// swap the last two checks. A left-right flip would put red into the texel read at (1, 0).
TEST_F(RenderTargetTest, copyKeepsRowsFromTheBottomInEveryFormat) {
    struct Case {
        RenderTextureFormat format;
        Color bottomRight; // what the target's channels keep of (0, 1, 0, 0.5); missing ones read 0 and alpha 1
    };
    const Case cases[] = {
        {RenderTextureFormat::RGBAHalf, {0, 1, 0, 0.5f}},
        {RenderTextureFormat::RGHalf, {0, 1, 0, 1}},
        {RenderTextureFormat::RHalf, {0, 0, 0, 1}},
    };
    auto source = quadrants();
    source->setFilterMode(FilterMode::Point);
    for (const Case& c : cases) {
        RenderTexture rt(2, 2, c.format, "copy");
        ASSERT_TRUE(Graphics::blit(*source, rt));
        auto back = testgl::readBack(rt);
        expectColor(back->getPixel(1, 0), c.bottomRight);
        EXPECT_NEAR(back->getPixel(0, 0).r, 1.0f, 1e-3f); // bottom left stays red
        EXPECT_NEAR(back->getPixel(0, 1).r, 0.0f, 1e-3f);
    }
}

TEST_F(RenderTargetTest, halfFloatTargetsKeepValuesOutsideZeroToOne) {
    const auto shader = constantFill();
    ASSERT_TRUE(shader);
    Material m(shader);
    // A target that clamped would return (0, 1, 0.125, 1). The values need few significant bits,
    // so half floats hold them exactly: 250.5 takes nine bits of the eleven available.
    m.setVector("value", {-250.5f, 3.0f, 0.125f, 1.0f});
    RenderTexture rt(4, 4, RenderTextureFormat::RGBAHalf);
    ASSERT_TRUE(Graphics::blit(rt, m, 0));
    expectColor(testgl::readBack(rt)->getPixel(2, 3), {-250.5f, 3.0f, 0.125f, 1.0f});
}

// Each case lays two passes on one target: a plain blit sets the known base, then a second blit
// applies the case's blend over the whole rectangle. For Add, red is 0.5 + 10 = 10.5 and blue −2 +
// 1 = −1, so sums are not clamped. For Over, red is 0.2 + 0.5 · 0.75 = 0.575 and alpha 0.225 +
// 0.375 = 0.6; the source colour counts as already multiplied by its coverage.
TEST_F(RenderTargetTest, blendedPassesAddToOrLayOverWhatTheTargetHolds) {
    const auto shader = constantFill();
    ASSERT_TRUE(shader);
    Material m(shader);
    const PixelRect all{0, 0, 4, 4};
    struct Case {
        PassBlend blend;
        glm::vec4 source;
        Color want; // over a target holding (0.5, 0.25, -2, 0.5)
    };
    const Case cases[] = {
        {{PassBlend::Mode::Replace}, {0.1f, 0.2f, 0.3f, 0.4f}, {0.1f, 0.2f, 0.3f, 0.4f}},
        {{PassBlend::Mode::Add}, {10.0f, -0.25f, 1.0f, 0.25f}, {10.5f, 0.0f, -1.0f, 0.75f}},
        // a quarter covered by a layer of alpha 0.9: rgb = s + d·¾, a = ¼·0.9 + ½·¾
        {{PassBlend::Mode::Over, 0.9f}, {0.2f, 0.1f, 0.0f, 0.25f}, {0.575f, 0.2875f, -1.5f, 0.6f}},
    };
    RenderTexture rt(4, 4, RenderTextureFormat::RGBAHalf);
    for (const Case& c : cases) {
        // Resets the base, or the result of the case before would be blended into this one.
        m.setVector("value", {0.5f, 0.25f, -2.0f, 0.5f});
        ASSERT_TRUE(Graphics::blit(rt, m, 0));
        m.setVector("value", c.source);
        ASSERT_TRUE(Graphics::blit(rt, m, 0, all, c.blend));
        expectColor(testgl::readBack(rt)->getPixel(1, 2), c.want);
    }
    // `value` still holds the Over source, (0.2, 0.1, 0, 0.25). Had that blend stayed on, red
    // would come out as 0.2 + 0.575 · 0.75 ≈ 0.63.
    ASSERT_TRUE(Graphics::blit(rt, m, 0)); // blending ends with its pass
    expectColor(testgl::readBack(rt)->getPixel(1, 2), {0.2f, 0.1f, 0.0f, 0.25f});
}

// A read-back returns everything drawn before it: here a pass blended into a target that a pass
// queued before it samples, followed by a pass into another target (Mesa's llvmpipe handed such
// a target back without the blended pass).
TEST_F(RenderTargetTest, aReadBackSeesABlendedPassIntoATargetAnEarlierPassSamples) {
    std::string error;
    auto shader = Shader::fromSource(R"(@shader "Test/FillAndSample"
@fragment
uniform vec4 value;
uniform sampler2D source;
@pass FILL
void main() { fragColor = value; }
@pass SAMPLE
void main() { fragColor = texture(source, vUv) + value; }
)", "fill and sample", error);
    ASSERT_TRUE(shader) << error;
    Material m(shader);
    auto field = std::make_shared<RenderTexture>(128, 128, RenderTextureFormat::RGHalf);
    RenderTexture other(256, 256, RenderTextureFormat::RGBAHalf);
    m.setTexture("source", field);
    m.setVector("value", {1.0f, 2.0f, 0.0f, 1.0f});
    // FILL does not read `source`, so drawing into `field` while the material holds it makes no
    // feedback loop.
    ASSERT_TRUE(Graphics::blit(*field, m, 0));
    // The order inside the loop is the test: sample `field`, add to it, then draw elsewhere so
    // that `field` is no longer the latest target when it is read. Texel (64, 64) lies in the
    // added square, which spans 40 to 87, and gains (1, 2) per round: (2, 4), (3, 6), (4, 8).
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(Graphics::blit(other, m, 1));
        ASSERT_TRUE(Graphics::blit(*field, m, 0, {40, 40, 48, 48}, {PassBlend::Mode::Add}));
        ASSERT_TRUE(Graphics::blit(other, m, 0, {80, 80, 96, 96}, {PassBlend::Mode::Over, 0.5f}));
        const float n = static_cast<float>(i);
        expectColor(testgl::readBack(*field)->getPixel(64, 64), {1.0f + n, 2.0f + 2.0f * n, 0.0f, 1.0f});
    }
}

TEST_F(RenderTargetTest, applyingARectangleUploadsThatRectangleOnly) {
    Texture2D tex(4, 4, TextureFormat::RGBA8, "atlas page");
    tex.fill({0, 0, 0, 1});
    tex.apply();
    RenderTexture rt(4, 4, RenderTextureFormat::RGBA8, "copy");
    // Needed first: were the texture still unused at the second blit, that blit would upload the
    // whole picture and carry the unannounced green texel along.
    ASSERT_TRUE(Graphics::blit(tex, rt)); // the first use uploads everything
    tex.setPixel(1, 2, {1, 0, 0, 1});
    tex.apply(1, 2, 1, 1);
    tex.setPixel(3, 0, {0, 1, 0, 1}); // changed, but not said so: stays as it was on the GPU
    ASSERT_TRUE(Graphics::blit(tex, rt));
    auto seen = testgl::readBack(rt);
    expectColor(seen->getPixel(1, 2), {1, 0, 0, 1}, 0.01f);
    expectColor(seen->getPixel(3, 0), {0, 0, 0, 1}, 0.01f);
    expectColor(seen->getPixel(0, 3), {0, 0, 0, 1}, 0.01f);
    tex.apply();
    ASSERT_TRUE(Graphics::blit(tex, rt));
    expectColor(testgl::readBack(rt)->getPixel(3, 0), {0, 1, 0, 1}, 0.01f);
}

TEST_F(RenderTargetTest, builtInBlackIsZeroInAllFourChannels) {
    RenderTexture rt(8, 8, RenderTextureFormat::RGBAHalf);
    // White beforehand makes a blit that drew nothing, or left alpha at 1, show up as a failure.
    Graphics::clear(rt, {1, 1, 1, 1});
    ASSERT_TRUE(Graphics::blit(*Texture2D::blackTexture(), rt));
    for (const Color& c : testgl::readBack(rt)->getPixels()) expectColor(c, {0, 0, 0, 0});
}

TEST_F(RenderTargetTest, readPixelsCopiesARectangleToAnOffset) {
    RenderTexture rt(4, 4, RenderTextureFormat::RGBAHalf);
    Graphics::clear(rt, {0.5f, 0.25f, 1, 1});
    Texture2D into(8, 8, TextureFormat::RGBAFloat);
    Graphics::setActiveRenderTarget(&rt);
    // Source corner (1, 1), size 2 × 3, destination corner (5, 4): columns 5 and 6 of rows 4 to 6
    // are written. The colour checks below take two opposite corners of that block, a texel just
    // left of it and one just above it.
    EXPECT_TRUE(into.readPixels(1, 1, 2, 3, 5, 4));
    EXPECT_FALSE(into.readPixels(0, 0, 4, 4, 6, 6)); // does not fit the texture
    Graphics::setActiveRenderTarget(nullptr);
    EXPECT_FALSE(into.readPixels(0, 0, 1, 1, 0, 0)); // no active target
    expectColor(into.getPixel(5, 4), {0.5f, 0.25f, 1, 1});
    expectColor(into.getPixel(6, 6), {0.5f, 0.25f, 1, 1});
    expectColor(into.getPixel(4, 4), {0, 0, 0, 0});
    expectColor(into.getPixel(5, 7), {0, 0, 0, 0});
}

TEST_F(RenderTargetTest, readPixelsConvertsBetweenBytesAndFloatsOnEveryDevice) {
    struct Case {
        const char* what;
        RenderTextureFormat source;
        TextureFormat into;
        bool floatReadBack; // false: a GL ES device without EXT_color_buffer_float
        Color stored;
        Color read;
        float tolerance;
    };
    // Bytes hold 0 to 1, so 2.5 becomes 1 and −1 becomes 0. The last row shows the same clamping
    // with a float destination, because the pixels pass through an 8-bit copy on the way. 0.2,
    // 0.4, 0.6 and 0.8 are whole steps of 1/255 (51, 102, 153, 204), while 0.25 lands a fraction
    // of a step off, within 0.003.
    const Case cases[] = {
        {"half floats as floats", RenderTextureFormat::RGBAHalf, TextureFormat::RGBAFloat, true, {2.5f, -1, 0.25f, 1}, {2.5f, -1, 0.25f, 1}, 1e-3f},
        {"half floats as bytes", RenderTextureFormat::RGBAHalf, TextureFormat::RGBA8, true, {2.5f, -1, 0.25f, 1}, {1, 0, 0.25f, 1}, 0.003f},
        {"bytes as floats", RenderTextureFormat::RGBA8, TextureFormat::RGBAFloat, true, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}, 0.003f},
        {"bytes as bytes", RenderTextureFormat::RGBA8, TextureFormat::RGBA8, true, {0.2f, 0.4f, 0.6f, 0.8f}, {0.2f, 0.4f, 0.6f, 0.8f}, 0.003f},
        {"half floats through an 8-bit copy", RenderTextureFormat::RGBAHalf, TextureFormat::RGBAFloat, false, {2.5f, -1, 0.25f, 0.5f}, {1, 0, 0.25f, 0.5f}, 0.003f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphicsDevice::setFloatReadBack(c.floatReadBack);
        RenderTexture rt(4, 4, c.source);
        Graphics::clear(rt, c.stored);
        Texture2D into(6, 6, c.into);
        Graphics::setActiveRenderTarget(&rt);
        EXPECT_TRUE(into.readPixels(1, 0, 3, 2, 2, 3));
        // Graphics was given a raw pointer, so it is taken back before `rt` is destroyed at the
        // end of the iteration.
        Graphics::setActiveRenderTarget(nullptr);
        // A static setting, not part of the target, so it is restored rather than left for
        // whatever runs next.
        GraphicsDevice::setFloatReadBack(true);
        expectColor(into.getPixel(2, 3), c.read, c.tolerance);
        expectColor(into.getPixel(4, 4), c.read, c.tolerance);
        expectColor(into.getPixel(1, 3), {0, 0, 0, 0}); // outside the copied rectangle
        expectColor(into.getPixel(2, 5), {0, 0, 0, 0});
    }
}

// create() and three blits make four attempts against one log line, so the target has to remember
// that it failed. Counting by its name keeps unrelated messages out.
TEST_F(RenderTargetTest, aTargetTheDeviceCannotMakeSaysSoOnce) {
    LogCapture log;
    RenderTexture tooWide(1 << 20, 1, RenderTextureFormat::RGBAHalf, "too wide");
    EXPECT_FALSE(tooWide.create());
    Material copy(Shader::find("Hidden/Blit"));
    for (int pass = 0; pass < 3; ++pass) EXPECT_FALSE(Graphics::blit(tooWide, copy, 0)); // as every frame would
    EXPECT_FALSE(tooWide.isCreated());
    EXPECT_EQ(log.count("too wide"), 1);
}

using MaterialTest = GLTest;

TEST_F(MaterialTest, uniformsOfEveryKindReachThePass) {
    std::string error;
    auto shader = Shader::fromSource(R"(@shader "Test/Uniforms"
@fragment
uniform float scale;
uniform vec2 offset;
uniform vec4 tint;
uniform sampler2D picture;
@pass MIX
void main() { fragColor = texture(picture, vUv) * tint * scale + vec4(offset, 0.0, 0.0); }
)", "uniforms", error);
    ASSERT_TRUE(shader) << error;
    Material m(shader);
    auto white = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA8);
    white->fill(Color::white());
    white->apply();
    m.setFloat("scale", 0.5f);
    m.setVector("offset", {0.25f, -1.0f, 99.0f, 99.0f}); // only x, y reach a vec2
    m.setColor("tint", Color{1, 0.5f, 0, 1});
    m.setTexture("picture", white);
    m.setFloat("unused", 3.0f);                           // kept, ignored by the pass
    RenderTexture rt(2, 2, RenderTextureFormat::RGBAHalf);
    ASSERT_TRUE(Graphics::blit(rt, m, 0));
    // White × tint × 0.5 gives (0.5, 0.25, 0, 0.5); adding the offset (0.25, −1) to the first two
    // channels gives the wanted colour. The negative green needs the half-float target.
    expectColor(testgl::readBack(rt)->getPixel(0, 0), {0.75f, -0.75f, 0, 0.5f});
    EXPECT_FLOAT_EQ(m.getFloat("unused"), 3.0f);
    EXPECT_EQ(m.getTexture("picture"), white);
}

TEST_F(MaterialTest, cloneIsIndependentOfTheOriginal) {
    Material original(Shader::find("Hidden/Blit"), "Mug");
    original.setColor(Color{1, 0, 0, 1});
    auto copy = original.clone();
    copy->setColor(Color::white());
    copy->setMainTexture(Texture2D::whiteTexture());
    EXPECT_EQ(copy->name(), "Mug (Instance)");
    // The extra parentheses keep the macro from splitting the braced colour at its commas.
    EXPECT_EQ(original.color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(original.mainTexture(), nullptr);
    EXPECT_EQ(copy->shader(), original.shader());
}

using ShaderTest = GLTest;

TEST_F(ShaderTest, foundByNameWithNamedPasses) {
    auto shader = Shader::find("Hidden/Blit");
    ASSERT_TRUE(shader);
    EXPECT_EQ(Shader::find("Hidden/Blit"), shader); // loaded once
    EXPECT_EQ(shader->findPass("COPY"), 0);
    EXPECT_EQ(shader->findPass("NOPE"), -1);
    // Starts after the successful lookups, so the count below covers the failed one.
    LogCapture log;
    EXPECT_EQ(Shader::find("Hidden/Missing"), nullptr);
    EXPECT_EQ(log.count("Hidden/Missing"), 1);
}

TEST_F(ShaderTest, aPassThatDoesNotCompileDrawsNothingAndSaysWhere) {
    std::string error;
    auto shader = Shader::fromSource("@shader \"Test/Broken\"\n@pass BAD\nvoid main() { fragColor = nope; }\n",
                                     "broken.shader", error);
    // Parsing looks at the sections and not at the GLSL in them, so the undeclared `nope` passes
    // here and fails in compile().
    ASSERT_TRUE(shader) << error;
    LogCapture log;
    EXPECT_FALSE(shader->compile(error));
    EXPECT_NE(error.find("broken.shader, pass BAD"), std::string::npos) << error;
    Material m(shader);
    RenderTexture rt(2, 2, RenderTextureFormat::RHalf);
    EXPECT_FALSE(Graphics::blit(rt, m, 0));
    EXPECT_FALSE(Graphics::blit(rt, m, 7)); // no such pass
}

// The 3 × 2 size would expose swapped dimensions, and the marked opposite corners a flip. Values
// come back in steps of 1/255, so 0.5 may be off by about 0.00196, just inside the tolerance of
// 0.002.
TEST(TextureFile, pngRoundTripKeepsPixelsAndOrientation) {
    const TempDir dir;
    const std::string path = (dir / "texture.png").string();
    Texture2D t(3, 2, TextureFormat::RGBAFloat);
    t.setPixel(0, 0, {1, 0, 0, 1});
    t.setPixel(2, 1, {0, 0, 1, 0.5f});
    t.setPixel(1, 1, {2.0f, -1.0f, 0.5f, 1}); // clamped on save
    std::string error;
    ASSERT_TRUE(t.savePNG(path, error)) << error;
    auto back = Texture2D::loadPNG(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    expectColor(back->getPixel(0, 0), {1, 0, 0, 1}, 0.002f);
    expectColor(back->getPixel(2, 1), {0, 0, 1, 0.5f}, 0.002f);
    expectColor(back->getPixel(1, 1), {1, 0, 0.5f, 1}, 0.002f);
    std::remove(path.c_str());
    EXPECT_EQ(Texture2D::loadPNG(path, error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos);
}
