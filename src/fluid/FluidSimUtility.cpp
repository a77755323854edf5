/*
 * Makes the solver's render targets and resets their contents by blitting a texture over them,
 * with black standing in wherever no default texture is given. The double-buffered versions treat
 * both halves of a pair alike, so a later swap cannot bring up old contents.
 */
#include "fluid/FluidSimUtility.h"

#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"

namespace {

// Returns a reference, so the caller's pointer must stay alive while the result is used.
const engine::Texture& orBlack(const std::shared_ptr<engine::Texture>& texture) {
    return texture ? *texture : *engine::Texture2D::blackTexture();
}

} // namespace

std::shared_ptr<engine::RenderTexture> FluidSimUtility::createRenderTexture(
    int width, int height, engine::RenderTextureFormat format, const std::string& debugName,
    const std::shared_ptr<engine::Texture>& defaultTexture) {
    auto rt = std::make_shared<engine::RenderTexture>(width, height, format, debugName);
    rt->setAnisoLevel(0);
    // With clamping, a lookup past an edge reads the edge texel instead of wrapping round to the
    // opposite side.
    rt->setWrapMode(engine::WrapMode::Clamp);
    rt->create();
    engine::Graphics::blit(orBlack(defaultTexture), *rt);
    return rt;
}

void FluidSimUtility::clearRenderTexture(engine::RenderTexture& rt) {
    engine::Graphics::blit(*engine::Texture2D::blackTexture(), rt);
}

void FluidSimUtility::clearRenderTexture(DoubleBufferedRenderTexture& drt) { clearRenderTexture(drt, nullptr); }

void FluidSimUtility::clearRenderTexture(DoubleBufferedRenderTexture& drt,
                                         const std::shared_ptr<engine::Texture>& defaultTexture) {
    // Only the current target can be reached through get(), hence the swap between two identical
    // blits.
    engine::Graphics::blit(orBlack(defaultTexture), *drt.get());
    drt.swap();
    engine::Graphics::blit(orBlack(defaultTexture), *drt.get());
}

std::unique_ptr<DoubleBufferedRenderTexture> FluidSimUtility::createDoubleBufferedRenderTexture(
    int width, int height, engine::RenderTextureFormat format, const std::string& name) {
    return createDoubleBufferedRenderTexture(width, height, format, name, nullptr);
}

std::unique_ptr<DoubleBufferedRenderTexture> FluidSimUtility::createDoubleBufferedRenderTexture(
    int width, int /*height*/, engine::RenderTextureFormat format, const std::string& name,
    const std::shared_ptr<engine::Texture>& defaultTexture) {
    // Width is passed for both sides, so a request for 512 by 256 makes two targets of 512 by 512.
    return std::make_unique<DoubleBufferedRenderTexture>(width, width, 0, format, name, defaultTexture);
}
