#pragma once
// UiParticleRenderer — draws the ParticleSystem on its own UI object, one sprite per particle.
//
// Each particle is a square of its size tinted by its colour and the graphic's colour; it grows
// in over its first tenth of a second and fades over the last fifth of its life. With `flip` the
// sprite is squeezed sideways as it turns (a coin spinning about its vertical axis). Never a
// raycast target: particles do not catch touches.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class ParticleSystem;

class UiParticleRenderer : public Graphic {
public:
    std::shared_ptr<Sprite> sprite; // null: plain squares
    bool flip = true;

    void populate(UiBatch& batch, const glm::mat4& toWindow, float pixelScale) override;

protected:
    void awake() override;

private:
    ParticleSystem* _system = nullptr;
};

} // namespace engine
