// The same render code on an OpenGL ES 3 context, as phones and WebGL2 browsers have: Mesa gives
// one headless, opened over the desktop context of the other tests and closed again.
#include "engine/render/WindowScreenshot.h"
#include "engine/window/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

using namespace engine;

using GlesContext = GLTest;

TEST_F(GlesContext, everyShaderCompilesAndTargetsReadBackThenTheDesktopContextReturns) {
    Window& desktop = testgl::window();
    std::string error;
    auto es = testgl::openES(error);
    ASSERT_TRUE(es) << error;
    ASSERT_TRUE(GraphicsDevice::isES());
    EXPECT_EQ(Window::current(), es.get());

    for (const auto& path : Shader::shaderFiles()) {
        auto shader = Shader::loadFile(path, error);
        ASSERT_TRUE(shader) << error;
        EXPECT_TRUE(shader->compile(error)) << error;
    }

    // ES reads an 8-bit target only as bytes and a half-float one only as floats.
    for (RenderTextureFormat format : {RenderTextureFormat::RGBA8, RenderTextureFormat::RGBAHalf}) {
        RenderTexture rt(4, 4, format, "target");
        Graphics::clear(rt, {0.2f, 0.4f, 0.6f, 1.0f});
        const Color c = testgl::readBack(rt)->getPixel(1, 2);
        EXPECT_NEAR(c.g, 0.4f, 0.003f) << static_cast<int>(format);
        EXPECT_NEAR(c.a, 1.0f, 0.003f) << static_cast<int>(format);
    }

    es->setKeepFrames(true);
    es->beginFrame(0.0f, 1.0f, 0.0f);
    es->present();
    Texture2D frame(es->drawableSize().x, es->drawableSize().y);
    ASSERT_TRUE(copyLastFrame(*es, frame));
    EXPECT_NEAR(frame.getPixel(3, 3).g, 1.0f, 0.003f);

    es.reset();
    EXPECT_EQ(Window::current(), &desktop);
    EXPECT_FALSE(GraphicsDevice::isES());
    RenderTexture after(2, 2, RenderTextureFormat::RGBAHalf);
    EXPECT_TRUE(Graphics::blit(*Texture2D::whiteTexture(), after)); // the desktop context works on
    EXPECT_NEAR(testgl::readBack(after)->getPixel(1, 1).r, 1.0f, 1e-3f);
}
