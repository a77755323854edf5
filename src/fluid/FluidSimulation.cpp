#include "fluid/FluidSimulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimUtility.h"

#include <algorithm>
#include <cmath>

using engine::Graphics;
using engine::RenderTextureFormat;
using engine::Shader;

namespace {

// Uniform ids, looked up once so the per-frame passes neither hash nor allocate.
struct Uniforms {
    int texelSize = Shader::propertyToID("texelSize");
    int uVelocity = Shader::propertyToID("uVelocity");
    int uCurl = Shader::propertyToID("uCurl");
    int curl = Shader::propertyToID("curl");
    int dt = Shader::propertyToID("dt");
    int uTexture = Shader::propertyToID("uTexture");
    int value = Shader::propertyToID("value");
    int uDivergence = Shader::propertyToID("uDivergence");
    int uPressure = Shader::propertyToID("uPressure");
    int uSource = Shader::propertyToID("uSource");
    int dissipation = Shader::propertyToID("dissipation");
    int aspectRatio = Shader::propertyToID("aspectRatio");
    int targetPoint = Shader::propertyToID("targetPoint");
    int color = Shader::propertyToID("color");
    int radius = Shader::propertyToID("radius");
};

const Uniforms& uniforms() {
    static const Uniforms u;
    return u;
}

// The splatter's velocity is the point's movement in one frame, in −1..1 units of the tank; the
// force is in simulation texels per second. 3000 per unit makes the liquid under a pouring finger
// follow at about a fifth of the finger's speed (60 fps, 512-texel grid): the stream trails the
// finger instead of flinging the dye ahead of it.
constexpr float POUR_FORCE_PER_MOVEMENT = 3000.0f;
// The stick pushes twice as hard as a pour over a disc about half as wide (its tip is narrower
// than the stream), so a stroke drags the colours into thin swirls instead of shoving them aside.
constexpr float STIR_FORCE_FACTOR = 2.0f;
constexpr float STIR_RADIUS_FACTOR = 0.53f;

// How far from its centre a splat reaches, in units of its radius: the force blob is cut at
// d² = 11 ln 2 · r², and a paint disc ends at r·√ln 2 (FluidSim.shader, SPLAT). Both are well
// inside the force's reach, which the splat's drawn square takes for both.
const float SPLAT_REACH = std::sqrt(11.0f * std::log(2.0f));
// Texels added around the square: the disc's soft edge and the rounding of its corners to texels.
constexpr int SPLAT_MARGIN_TEXELS = 2;

// The texels of a `side`-texel target that a splat at `centre` (fluid space) of `radius` touches.
// None for a point that is not a number: the full pass would have spread it over the field.
engine::PixelRect splatArea(glm::vec2 centre, float radius, int side) {
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(radius)) return {};
    const float size = static_cast<float>(side);
    const float reach = radius * SPLAT_REACH * size;
    const float margin = static_cast<float>(SPLAT_MARGIN_TEXELS);
    // Clamped to the target as floats first: a point far off the tank must not overflow an int.
    auto texel = [size](float at) { return static_cast<int>(std::clamp(at, 0.0f, size)); };
    const int x0 = texel(std::floor(centre.x * size - reach) - margin);
    const int y0 = texel(std::floor(centre.y * size - reach) - margin);
    const int x1 = texel(std::ceil(centre.x * size + reach) + margin);
    const int y1 = texel(std::ceil(centre.y * size + reach) + margin);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

void FluidSimulation::awake() {
    if (auto* renderer = getComponent<engine::MeshRenderer>()) _outputMaterial = renderer->material();
    auto shader = Shader::find("Hidden/FluidSim");
    _simulatedMaterial = std::make_unique<SimulatedMaterial>(shader);
    if (!_simulatedMaterial->complete())
        engine::Log::error("FluidSimulation: the shader \"Hidden/FluidSim\" with its eight passes is missing");
}

void FluidSimulation::start() { setupRenderTextures(); }

std::shared_ptr<engine::RenderTexture> FluidSimulation::capturedRenderTexture() const {
    return _density ? _density->get() : nullptr;
}

void FluidSimulation::setupRenderTextures() {
    const FluidConfig& config = FluidConfig::Instance();
    const int dyeRes = config.dyeResolution;
    const int simRes = config.simResolution;
    if (!_density)
        _density = FluidSimUtility::createDoubleBufferedRenderTexture(dyeRes, dyeRes, RenderTextureFormat::RGBAHalf, "density",
                                                                      _defaultTexture);
    if (!_velocity)
        _velocity = FluidSimUtility::createDoubleBufferedRenderTexture(simRes, simRes, RenderTextureFormat::RGHalf, "velocity");
    if (!_pressure) {
        // A converged pressure is hundreds of times a splat's divergence: in half floats its
        // rounding alone would leave more divergence than the multigrid removes. Jacobi passes
        // never get there and keep the half floats, as does a device without float targets.
        const bool multigrid = config.pressureSolver == PressureSolver::MULTIGRID &&
                               engine::RenderTexture::canRender(RenderTextureFormat::RFloat);
        _pressure = FluidSimUtility::createDoubleBufferedRenderTexture(
            simRes, simRes, multigrid ? RenderTextureFormat::RFloat : RenderTextureFormat::RHalf, "pressure");
        if (multigrid)
            for (const auto& rt : {_pressure->rt0, _pressure->rt1}) rt->setFilterMode(engine::FilterMode::Point);
    }
    if (!_divergence)
        _divergence = FluidSimUtility::createRenderTexture(simRes, simRes, RenderTextureFormat::RHalf, "divergence", nullptr);
    if (!_curl) _curl = FluidSimUtility::createRenderTexture(simRes, simRes, RenderTextureFormat::RHalf, "curl", nullptr);
    _texelSize = glm::vec2(1.0f / static_cast<float>(simRes));
    bindDye();
}

void FluidSimulation::bindDye() {
    if (_outputMaterial && _density) _outputMaterial->setMainTexture(_density->get());
}

void FluidSimulation::startSimulation() {
    stopSimulation();
    _simulationDisposable = engine::everyUpdate()
                                .subscribe([this](const long long&) { step(engine::Time::deltaTime()); })
                                .addTo(gameObject());
}

void FluidSimulation::stopSimulation() {
    if (_simulationDisposable) _simulationDisposable->dispose();
}

void FluidSimulation::resetRenderTextures() {
    releaseRenderTextures();
    setupRenderTextures();
}

void FluidSimulation::releaseRenderTextures() {
    Graphics::setActiveRenderTarget(nullptr);
    if (_density) FluidSimUtility::clearRenderTexture(*_density, _defaultTexture);
    if (_velocity) FluidSimUtility::clearRenderTexture(*_velocity);
    if (_pressure) FluidSimUtility::clearRenderTexture(*_pressure);
    if (_divergence) FluidSimUtility::clearRenderTexture(*_divergence);
    if (_curl) FluidSimUtility::clearRenderTexture(*_curl);
}

void FluidSimulation::step(float dt) {
    if (!_density || !_simulatedMaterial->complete()) return;
    const FluidConfig& config = FluidConfig::Instance();
    const Uniforms& u = uniforms();
    engine::Material& m = *_simulatedMaterial->material;
    const SimulatedMaterial& passes = *_simulatedMaterial;
    const glm::vec4 texel(_texelSize, 0.0f, 0.0f);

    if (config.vorticity > 0) {
        m.setTexture(u.uVelocity, _velocity->get());
        m.setVector(u.texelSize, texel);
        Graphics::blit(*_curl, m, passes.passCurl);

        m.setVector(u.texelSize, texel);
        m.setTexture(u.uVelocity, _velocity->get());
        m.setTexture(u.uCurl, _curl);
        m.setFloat(u.curl, static_cast<float>(config.vorticity));
        m.setFloat(u.dt, dt);
        _velocity->swap();
        Graphics::blit(*_velocity->get(), m, passes.passVorticity);
    }

    m.setVector(u.texelSize, texel);
    m.setTexture(u.uVelocity, _velocity->get());
    Graphics::blit(*_divergence, m, passes.passDivergence);

    if (config.pressureSolver == PressureSolver::MULTIGRID) {
        if (!_multigrid) _multigrid = std::make_unique<PressureMultigrid>(_pressure->width(), _simulatedMaterial->material);
        _multigrid->solve(*_pressure, _divergence, config.multigridCycles, config.multigridSmoothing,
                          config.pressureDissipation); // CLEAR included
    } else {
        m.setVector(u.texelSize, texel);
        m.setTexture(u.uTexture, _pressure->get());
        m.setFloat(u.value, config.pressureDissipation);
        _pressure->swap();
        Graphics::blit(*_pressure->get(), m, passes.passClear);

        m.setVector(u.texelSize, texel);
        m.setTexture(u.uDivergence, _divergence);
        m.setTexture(u.uPressure, _pressure->get());
        for (int i = 0; i < config.pressureItertaion; ++i) {
            m.setTexture(u.uPressure, _pressure->get());
            _pressure->swap();
            Graphics::blit(*_pressure->get(), m, passes.passPressure);
        }
    }

    m.setVector(u.texelSize, texel);
    m.setTexture(u.uVelocity, _velocity->get());
    m.setTexture(u.uPressure, _pressure->get());
    _velocity->swap();
    Graphics::blit(*_velocity->get(), m, passes.passGradientSubtract);

    m.setVector(u.texelSize, texel);
    m.setTexture(u.uVelocity, _velocity->get());
    m.setTexture(u.uSource, _velocity->get());
    m.setFloat(u.dt, dt);
    m.setFloat(u.dissipation, config.velocityDissipation);
    _velocity->swap();
    Graphics::blit(*_velocity->get(), m, passes.passAdvection);

    m.setVector(u.texelSize, texel);
    m.setTexture(u.uVelocity, _velocity->get());
    m.setTexture(u.uSource, _density->get());
    m.setFloat(u.dissipation, config.densityDissipation);
    _density->swap();
    Graphics::blit(*_density->get(), m, passes.passAdvection);

    bindDye();
}

void FluidSimulation::splat(const engine::Color& color, glm::vec2 objectPos, glm::vec2 objectVelocity) {
    if (!_simulationDisposable || !_density || !_simulatedMaterial->complete()) return;
    const FluidConfig& config = FluidConfig::Instance();
    const Uniforms& u = uniforms();
    engine::Material& m = *_simulatedMaterial->material;
    const bool stir = color == engine::Color::clear();
    // A colour with no opacity has nothing to pour, whatever its channels say: force only.
    const bool paints = color.a > 0.0f;

    const glm::vec2 force = objectVelocity * POUR_FORCE_PER_MOVEMENT * (stir ? STIR_FORCE_FACTOR : 1.0f);
    const float radius = config.splatRadius * (stir ? STIR_RADIUS_FACTOR : 1.0f);
    m.setFloat(u.aspectRatio, 1.0f);
    m.setVector(u.targetPoint, {objectPos.x, objectPos.y, 0.0f, 0.0f});
    m.setVector(u.color, {force.x, force.y, 0.0f, 0.0f});
    m.setFloat(u.radius, radius);
    splatOnto(*_velocity, splatArea(objectPos, radius, _velocity->width()), {engine::PassBlend::Mode::Add});
    if (!paints) return;

    m.setColor(u.color, color);
    splatOnto(*_density, splatArea(objectPos, radius, _density->width()), {engine::PassBlend::Mode::Over, color.a});
    bindDye();
}

// The splat covers a few percent of the field and only adds to it: it is blended onto the
// current target over its square, so the target keeps its identity and the rest of the field
// its texels, with no ping-pong pass over the whole field nor a copy of it.
void FluidSimulation::splatOnto(DoubleBufferedRenderTexture& field, const engine::PixelRect& area,
                                const engine::PassBlend& blend) {
    Graphics::blit(*field.get(), *_simulatedMaterial->material, _simulatedMaterial->passSplat, area, blend);
}
