#include "fluid/FluidSimulation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/FluidConfig.h"
#include "fluid/FluidSimUtility.h"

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
    int uTarget = Shader::propertyToID("uTarget");
    int aspectRatio = Shader::propertyToID("aspectRatio");
    int targetPoint = Shader::propertyToID("targetPoint");
    int color = Shader::propertyToID("color");
    int radius = Shader::propertyToID("radius");
};

const Uniforms& uniforms() {
    static const Uniforms u;
    return u;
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
    if (!_pressure)
        _pressure = FluidSimUtility::createDoubleBufferedRenderTexture(simRes, simRes, RenderTextureFormat::RHalf, "pressure");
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

    const glm::vec2 force = objectVelocity * 1000.0f * (stir ? 2.0f : 1.0f) * 3.0f;
    m.setTexture(u.uTarget, _velocity->get());
    m.setFloat(u.aspectRatio, 1.0f);
    m.setVector(u.targetPoint, {objectPos.x, objectPos.y, 0.0f, 0.0f});
    m.setVector(u.color, {force.x, force.y, 0.0f, 0.0f});
    m.setFloat(u.radius, config.splatRadius * (stir ? 0.53f : 1.0f));
    _velocity->swap();
    Graphics::blit(*_velocity->get(), m, _simulatedMaterial->passSplat);
    if (stir) return;

    m.setTexture(u.uTarget, _density->get());
    m.setColor(u.color, color);
    _density->swap();
    Graphics::blit(*_density->get(), m, _simulatedMaterial->passSplat);
    bindDye();
}
