#pragma once
// DoubleBufferedRenderTexture — two render targets for ping-pong passes.
//
// A pass binds `get()` as its input, calls `swap()`, then draws into the new `get()`: afterwards
// the current target holds the new field and the other one the previous field. A new pair's
// current target is `rt1`.
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

class DoubleBufferedRenderTexture {
public:
    // Both targets made at once (named debugName + "_0" / "_1") and filled with `defaultTexture`
    // (black when null). `depth` is accepted for the callers' sake and not used: no depth buffer.
    DoubleBufferedRenderTexture(int width, int height, int depth, engine::RenderTextureFormat format,
                                const std::string& debugName, const std::shared_ptr<engine::Texture>& defaultTexture);

    std::shared_ptr<engine::RenderTexture> rt0;
    std::shared_ptr<engine::RenderTexture> rt1;
    bool isFirstRT = false;

    void swap() { isFirstRT = !isFirstRT; }
    const std::shared_ptr<engine::RenderTexture>& get() const { return isFirstRT ? rt0 : rt1; }
    int width() const { return rt0->width(); }
    // Frees the GPU memory of both targets.
    void Dispose();
};
