/*
 * Creates and releases the two targets, which get the same size, format and starting content.
 */
#include "fluid/DoubleBufferedRenderTexture.h"

#include "fluid/FluidSimUtility.h"

DoubleBufferedRenderTexture::DoubleBufferedRenderTexture(int width, int height, int /*depth*/,
                                                         engine::RenderTextureFormat format, const std::string& debugName,
                                                         const std::shared_ptr<engine::Texture>& defaultTexture)
    : rt0(FluidSimUtility::createRenderTexture(width, height, format, debugName + "_0", defaultTexture)),
      rt1(FluidSimUtility::createRenderTexture(width, height, format, debugName + "_1", defaultTexture)) {}

// Releases the targets themselves, so anyone else holding these shared pointers sees them released
// too.
void DoubleBufferedRenderTexture::Dispose() {
    rt0->release();
    rt1->release();
}
