#pragma once
// FluidSimulation — the liquid in the tank: a 2-D incompressible fluid solved on the GPU
// (semi-Lagrangian advection, pressure projection by Jacobi passes or multigrid V-cycles as the
// settings choose, vorticity confinement), carrying the velocity and the dye that the tank
// surface shows.
//
// Lives on the tank-surface object beside its MeshRenderer, whose own material instance shows the
// dye. The scene calls startSimulation / stopSimulation / resetRenderTextures through event
// hooks; the dye splatter calls splat. The dye target changes identity with every pass: fetch
// `capturedRenderTexture()` when you use it, never keep it.
//
// The renderer's material shows the current dye after the setup, after every step and after every
// dye splat.
//
// States: created (material ready) → ready after `start` (targets made, nothing moves, splats
// ignored) → running after startSimulation (one step per frame) ⇄ stopped (fields frozen, splats
// still written).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/reactive/Subscription.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Graphics.h"
#include "fluid/DoubleBufferedRenderTexture.h"
#include "fluid/PressureMultigrid.h"
#include "fluid/SimulatedMaterial.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>

class FluidSimulation : public engine::Component {
public:
    // The step routine belongs to the object, which may outlive this component.
    ~FluidSimulation() override { stopSimulation(); }

    // The current dye target.
    std::shared_ptr<engine::RenderTexture> capturedRenderTexture() const;

    // Stops a running step routine, then runs one step per frame from now on.
    void startSimulation();
    // Cancels the step routine; splats keep working once the simulation was started.
    void stopSimulation();
    // Every field back to its initial content (dye = `_defaultTexture`), in any state.
    void resetRenderTextures();
    // Adds force, and dye unless `color` has alpha 0, at `objectPos` (fluid space): transparent
    // black stirs (a stronger push over a narrower disc), any other colour pours. The dye stays
    // within the range of the colours poured into it. Ignored until startSimulation has been
    // called once. Draws over the splat's square only; the fields keep their current targets.
    void splat(const engine::Color& color, glm::vec2 objectPos, glm::vec2 objectVelocity);

    // ---- editor data ----
    void setDefaultTexture(std::shared_ptr<engine::Texture> texture) { _defaultTexture = std::move(texture); }

    // ---- inspection (tests, the fluid demo) ----
    const DoubleBufferedRenderTexture* velocity() const { return _velocity.get(); }
    const DoubleBufferedRenderTexture* pressure() const { return _pressure.get(); }
    const DoubleBufferedRenderTexture* density() const { return _density.get(); }
    const std::shared_ptr<engine::RenderTexture>& divergence() const { return _divergence; }
    const std::shared_ptr<engine::RenderTexture>& curlTarget() const { return _curl; }
    const std::shared_ptr<engine::Material>& outputMaterial() const { return _outputMaterial; }
    bool isSimulating() const { return _simulationDisposable && !_simulationDisposable->disposed(); }
    // One step of `dt` seconds, as the per-frame routine runs it.
    void step(float dt);

protected:
    void awake() override;
    void start() override;

private:
    void setupRenderTextures();
    void releaseRenderTextures();
    void bindDye();
    void splatOnto(DoubleBufferedRenderTexture& field, const engine::PixelRect& area, const engine::PassBlend& blend);

    std::shared_ptr<engine::Texture> _defaultTexture;
    std::shared_ptr<engine::Material> _outputMaterial;
    glm::vec2 _texelSize{0.0f};
    std::unique_ptr<DoubleBufferedRenderTexture> _density;
    std::unique_ptr<DoubleBufferedRenderTexture> _velocity;
    std::unique_ptr<DoubleBufferedRenderTexture> _pressure;
    std::shared_ptr<engine::RenderTexture> _divergence;
    std::shared_ptr<engine::RenderTexture> _curl;
    std::unique_ptr<SimulatedMaterial> _simulatedMaterial;
    std::unique_ptr<PressureMultigrid> _multigrid; // made at the first step that asks for it
    std::optional<engine::Subscription> _simulationDisposable;
};
