#pragma once
// A stage with a coverage mask, the pour-time bar, and the tank's solver carrying EvaluateResult
// on the real GL path; the dye field is painted texel by texel and every result is kept.
#include "StageUiFixture.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimulation.h"
#include "painting/ColorFill.h"
#include "painting/ColorFillUIManager.h"
#include "painting/EvaluateResult.h"
#include "support/GLTest.h"

#include <functional>
#include <memory>
#include <vector>

struct EvaluateFixture : StageUiFixture {
    std::shared_ptr<FluidConfig> config = std::make_shared<FluidConfig>();
    FluidSimulation* sim = nullptr;
    EvaluateResult* evaluator = nullptr;
    ColorFillUIManager* bar = nullptr;
    std::vector<Evaluation> results;

    EvaluateFixture() {
        testgl::window();
        config->simResolution = 16;
        config->dyeResolution = 32;
    }

    // The tank with a `dyeResolution`-texel dye field, and the bar, ready after one frame.
    void makeTank(int dyeResolution = 32) {
        config->dyeResolution = dyeResolution;
        engine::Resources::add<FluidConfig>("FluidConfig", config);
        auto& root = engine::RectTransform::create("ColorFillBar", canvas);
        engine::RectTransform::create("RootMask", &root).setSizeDelta({900.0f, ColorFill::SEGMENT_HEIGHT});
        bar = &root.gameObject().addComponent<ColorFillUIManager>([](engine::Transform* parent) -> engine::GameObject& {
            auto& rt = engine::RectTransform::create("ColorFill", parent);
            auto& image = rt.gameObject().addComponent<engine::Image>();
            rt.gameObject().addComponent<ColorFill>(rt, image);
            return rt.gameObject();
        });

        auto& tank = engine::GameObject::create("Tank");
        tank.setActive(false);
        tank.addComponent<engine::MeshRenderer>().setSharedMaterial(
            std::make_shared<engine::Material>(engine::Shader::find("Hidden/Blit"), "Tank"));
        sim = &tank.addComponent<FluidSimulation>();
        evaluator = &tank.addComponent<EvaluateResult>();
        evaluator->_colorFillManager = bar;
        evaluator->_onEvaluateComplete.bind([this](const Evaluation& e) { results.push_back(e); });
        tank.setActive(true);
        frames();
    }

    // The current stage with these targets, a coverage mask of `maskWidth` texels opaque where
    // `onObject` says, and `seconds[k]` poured on target k.
    PaintableObject& stage(std::vector<ColorRatio> targets, int maskWidth, const std::function<bool(int, int)>& onObject,
                           std::vector<float> seconds = {}) {
        std::vector<int> turns;
        for (int k = 0; k < static_cast<int>(targets.size()); ++k) turns.push_back(k);
        PaintableObject& record = addStage(std::move(targets), turns);
        playStage(static_cast<int>(stages.size()) - 1);
        auto mask = std::make_shared<engine::Texture2D>(maskWidth, maskWidth);
        for (int y = 0; y < maskWidth; ++y)
            for (int x = 0; x < maskWidth; ++x)
                if (onObject(x, y)) mask->setPixel(x, y, engine::Color::white());
        record.uvPositionTex = engine::AssetRef<engine::Texture2D>(mask);
        bar->setupColorFills();
        for (std::size_t k = 0; k < seconds.size(); ++k) bar->colorFills()[k]->timeSpent = seconds[k];
        evaluator->setupPaintableObject(record);
        return record;
    }

    // Writes `dyeAt(x, y)` into every texel of the live dye field.
    void paintDye(const std::function<engine::Color(int, int)>& dyeAt) {
        const int res = config->dyeResolution;
        engine::Texture2D picture(res, res, engine::TextureFormat::RGBAFloat);
        for (int y = 0; y < res; ++y)
            for (int x = 0; x < res; ++x) picture.setPixel(x, y, dyeAt(x, y));
        picture.apply();
        engine::Graphics::blit(picture, *sim->capturedRenderTexture());
    }
    void paintDye(const engine::Color& color) {
        paintDye([color](int, int) { return color; });
    }

    // Starts an evaluation and runs frames until it has delivered (at most `maxFrames`).
    const Evaluation* evaluate(int maxFrames = 10) {
        const std::size_t before = results.size();
        evaluator->evaluateDyeWithColor();
        for (int n = 0; n < maxFrames && results.size() == before; ++n) frames();
        return results.size() > before ? &results.back() : nullptr;
    }

    // Colours exact in half floats, so the dye reads back as written.
    static constexpr engine::Color LILAC{0.5f, 0.25f, 0.75f, 1.0f};
    static constexpr engine::Color TEAL{0.0f, 0.5f, 0.5f, 1.0f};
    static constexpr engine::Color ORANGE{1.0f, 0.5f, 0.0f, 1.0f};
};
