#pragma once
// FluidSimUtility — making and clearing the solver's render targets.
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "fluid/DoubleBufferedRenderTexture.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

class FluidSimUtility {
public:
    // A target of width × height texels made on the GPU at once: no depth, clamped, bilinear,
    // named `debugName`, filled with `defaultTexture` (the built-in black when null).
    static std::shared_ptr<engine::RenderTexture> createRenderTexture(int width, int height,
                                                                      engine::RenderTextureFormat format,
                                                                      const std::string& debugName,
                                                                      const std::shared_ptr<engine::Texture>& defaultTexture);

    // Fills `rt` with the built-in black (all channels 0).
    static void clearRenderTexture(engine::RenderTexture& rt);
    // Black into the current target, swap, black into the new current one: both end black and the
    // current target has flipped once.
    static void clearRenderTexture(DoubleBufferedRenderTexture& drt);
    // The same with `defaultTexture` (black when null) in place of black.
    static void clearRenderTexture(DoubleBufferedRenderTexture& drt, const std::shared_ptr<engine::Texture>& defaultTexture);

    // A pair of square targets, width × width (the height is not used), filled with
    // `defaultTexture` (black when none).
    static std::unique_ptr<DoubleBufferedRenderTexture> createDoubleBufferedRenderTexture(
        int width, int height, engine::RenderTextureFormat format, const std::string& name);
    static std::unique_ptr<DoubleBufferedRenderTexture> createDoubleBufferedRenderTexture(
        int width, int height, engine::RenderTextureFormat format, const std::string& name,
        const std::shared_ptr<engine::Texture>& defaultTexture);

    // 0..1 → −1..1, and back.
    static glm::vec2 strechtToFullRange(glm::vec2 v) { return {2.0f * v.x - 1.0f, 2.0f * v.y - 1.0f}; }
    static glm::vec2 strechtToLimitedRange(glm::vec2 v) { return {0.5f * v.x + 0.5f, 0.5f * v.y + 0.5f}; }
};
