#pragma once
// GL test fixture: one hidden offscreen window (Mesa's software GL) for the whole test program,
// and the shader folders of the source tree on the search path. Header-only, so only the test
// programs that draw link the render module.
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/window/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testgl {

// Adds every folder named "shaders" under src/ to the shader search path.
inline void addSourceShaderFolders() {
    namespace fs = std::filesystem;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(std::string(POURTIDE_SOURCE_DIR) + "/src", ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory() && it->path().filename() == "shaders") engine::Shader::addSearchPath(it->path().string());
}

inline engine::Window& window() {
    static std::unique_ptr<engine::Window> w = [] {
        std::string error;
        engine::WindowDesc desc;
        desc.width = 64;
        desc.height = 64;
        desc.headless = true;
        auto opened = engine::Window::open(desc, error);
        if (!opened) ADD_FAILURE() << "no GL context: " << error;
        addSourceShaderFolders();
        return opened;
    }();
    return *w;
}

// A small OpenGL ES 3 context, as phones and browsers have, current over the tests' desktop one
// until the returned window closes (null with `error` set when the driver has none).
inline std::unique_ptr<engine::Window> openES(std::string& error) {
    window();
    engine::WindowDesc desc;
    desc.width = 16;
    desc.height = 16;
    desc.headless = true;
    desc.gles = true;
    return engine::Window::open(desc, error);
}

// Reads a whole render target back as floats (rows from the bottom).
inline std::shared_ptr<engine::Texture2D> readBack(engine::RenderTexture& rt) {
    auto tex = std::make_shared<engine::Texture2D>(rt.width(), rt.height(), engine::TextureFormat::RGBAFloat);
    engine::Graphics::setActiveRenderTarget(&rt);
    tex->readPixels(0, 0, rt.width(), rt.height(), 0, 0);
    engine::Graphics::setActiveRenderTarget(nullptr);
    return tex;
}

} // namespace testgl

// Base of GL tests: the context exists before the test body runs.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override { testgl::window(); }
};
