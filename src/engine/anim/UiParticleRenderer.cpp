/*
 * Turns each live particle of the ParticleSystem on the same object into one textured quad.
 * Growth, fade and flip are all worked out from the particle's age, so nothing is remembered
 * between frames except the pointer to the system.
 */
#include "engine/anim/UiParticleRenderer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiBatch.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

void UiParticleRenderer::awake() {
    Graphic::awake();
    setRaycastTarget(false);
}

void UiParticleRenderer::populate(UiBatch& batch, const glm::mat4& toWindow, float) {
    if (!_system) _system = getComponent<ParticleSystem>(); // added after the renderer, perhaps
    if (!_system) return;
    const Color tint = drawColor();
    const auto& white = UiAtlas::white();
    const std::shared_ptr<Texture> texture =
        sprite && sprite->texture ? std::static_pointer_cast<Texture>(sprite->texture) : white.page;
    const glm::vec2 page(static_cast<float>(UiAtlas::PAGE_SIZE));
    auto uv = [&](float u, float v) {
        if (sprite && sprite->texture) return sprite->uvAt({u * sprite->size().x, v * sprite->size().y});
        const Rect r = white.pixelRect();
        // Without a sprite, all four corners sample the middle of the white patch, so neighbouring
        // atlas pixels cannot bleed in.
        return (r.min + r.size * 0.5f) / page;
    };
    auto at = [&](glm::vec2 p) { return glm::vec2(toWindow * glm::vec4(p.x, p.y, 0.0f, 1.0f)); };

    for (const Particle& p : _system->particles()) {
        const float grow = std::min(1.0f, p.age / 0.1f);
        // With a lifetime of 2, the fade starts at age 1.6; at 1.8 it is 0.2 / 0.4 = 0.5.
        const float fade = std::clamp((p.lifetime - p.age) / (0.2f * p.lifetime), 0.0f, 1.0f);
        const float alpha = tint.a * p.color.a * fade;
        if (alpha <= 0.0f) continue;
        // The seed shifts the phase, so particles emitted together do not flip in step.
        const float turn = flip ? std::abs(std::cos(glm::two_pi<float>() * p.spin * p.age + static_cast<float>(p.seed)))
                                : 1.0f;
        // The floor of 0.15 keeps a sprite seen edge-on from vanishing.
        const glm::vec2 half = 0.5f * p.size * grow * glm::vec2(std::max(turn, 0.15f), 1.0f);
        const glm::vec4 c(tint.r * p.color.r, tint.g * p.color.g, tint.b * p.color.b, alpha);
        const UiVertex v[4] = {
            {at(p.position + glm::vec2(-half.x, -half.y)), uv(0, 0), c},
            {at(p.position + glm::vec2(-half.x, half.y)), uv(0, 1), c},
            {at(p.position + glm::vec2(half.x, half.y)), uv(1, 1), c},
            {at(p.position + glm::vec2(half.x, -half.y)), uv(1, 0), c},
        };
        batch.addQuad(texture, v);
    }
}

} // namespace engine
