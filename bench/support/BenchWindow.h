#pragma once
// The hidden 64 × 64 window a benchmark draws in (its GL context current), with the shipped
// shaders found. Null, after one line on stderr naming `program`, when there is no GL context.
#include "app/AssetPaths.h"
#include "engine/render/Shader.h"
#include "engine/window/Window.h"

#include <cstdio>
#include <memory>
#include <string>

inline std::unique_ptr<engine::Window> openBenchWindow(const char* program) {
    engine::WindowDesc desc;
    desc.width = 64;
    desc.height = 64;
    desc.headless = true;
    std::string error;
    auto window = engine::Window::open(desc, error);
    if (!window) {
        std::fprintf(stderr, "%s: no GL context: %s\n", program, error.c_str());
        return nullptr;
    }
    engine::Shader::addSearchPath(defaultAssetsDir() + "/shaders");
    return window;
}
