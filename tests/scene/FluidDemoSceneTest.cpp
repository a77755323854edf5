// The fluid demo end to end, on a small tank: scripted fingers go through the input queue, the
// camera's ray finds the tank, the splats pour three colours, and --screenshot writes the dye.
#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "fluid/FluidConfig.h"
#include "scene/FluidDemoScene.h"
#include "support/GLTest.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using FluidDemo = GLTest;

TEST_F(FluidDemo, scriptedFingersPourThreeColoursAndTheScreenshotIsTheDye) {
    engine::Application app;
    engine::Input::install(app);
    auto config = std::make_shared<FluidConfig>();
    // Forces are in simulation texels per second, so a coarser grid pushes harder: the shipped
    // grid's half, with a shorter memory of motion to match.
    config->simResolution = 256;
    config->dyeResolution = 256;
    config->velocityDissipation = 0.04f;
    config->pressureItertaion = 10;
    config->vorticity = 0;
    engine::Resources::add<FluidConfig>("FluidConfig", config);
    SceneContext context;
    context.headless = true;
    app.loadScene([&] { buildFluidDemoScene(context); });
    for (int i = 0; i < 300; ++i) app.frame(1.0 / 60.0);

    ASSERT_TRUE(context.screenshot);
    const TempDir dir;
    const std::string path = (dir / "fluid-demo.png").string();
    std::string error;
    ASSERT_TRUE(context.screenshot(path, error)) << error;
    auto picture = engine::Texture2D::loadPNG(path, error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 256);

    // Each poured colour covers a good share of the tank, and the background is still there.
    const engine::Color poured[] = {{0.92f, 0.20f, 0.24f, 1}, {0.16f, 0.45f, 0.90f, 1}, {0.98f, 0.80f, 0.16f, 1}};
    int counts[4] = {0, 0, 0, 0};
    for (const engine::Color& c : picture->getPixels()) {
        bool matched = false;
        for (int k = 0; k < 3; ++k) {
            const float d = std::abs(c.r - poured[k].r) + std::abs(c.g - poured[k].g) + std::abs(c.b - poured[k].b);
            if (d < 0.12f) {
                ++counts[k];
                matched = true;
            }
        }
        if (!matched && c.r + c.g + c.b < 0.05f) ++counts[3];
    }
    const int total = picture->width() * picture->height();
    for (int k = 0; k < 3; ++k) EXPECT_GT(counts[k], total / 50) << "colour " << k;
    EXPECT_GT(counts[3], total / 10) << "background";
}
