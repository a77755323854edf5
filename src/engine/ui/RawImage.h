#pragma once
// RawImage — a graphic that draws a whole texture over its rectangle: a camera's render texture
// shown in the UI (a 3D model previewed on a screen), or any texture not packed in the atlas.
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Texture;

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    void populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) override;

private:
    std::shared_ptr<Texture> texture_;
};

} // namespace engine
