#include "engine/render/Renderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/window/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/window/Window.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct FrameUniforms {
    int objectToWorld = Shader::propertyToID("_ObjectToWorld");
    int matrixVP = Shader::propertyToID("_MatrixVP");
    int normalMatrix = Shader::propertyToID("_NormalMatrix");
    int lightDirection = Shader::propertyToID("_LightDirection");
    int lightColor = Shader::propertyToID("_LightColor");
    int ambientColor = Shader::propertyToID("_AmbientColor");
    int cameraPosition = Shader::propertyToID("_CameraPosition"); // world space
    int time = Shader::propertyToID("_Time");                     // game seconds, for moving surfaces
};

const FrameUniforms& frameUniforms() {
    static const FrameUniforms u;
    return u;
}

struct Lighting {
    glm::vec3 towardsLight{0.3f, 0.9f, -0.3f};
    Color color = Color::white();
};

Lighting sceneLight() {
    Lighting l;
    l.towardsLight = glm::normalize(l.towardsLight);
    bool found = false;
    Scene::active().forEachObjectOfType<Light>([&](Light& light) {
        if (found || !light.enabled()) return;
        found = true;
        l.towardsLight = -light.transform().forward();
        l.color = {light.color.r * light.intensity, light.color.g * light.intensity, light.color.b * light.intensity, 1.0f};
    });
    return l;
}

void setMatrix(const Shader& shader, int pass, int id, const glm::mat4& m) {
    const Shader::Uniform u = shader.uniform(pass, id);
    if (u.location >= 0 && u.type == GL_FLOAT_MAT4) glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}

void setMatrix(const Shader& shader, int pass, int id, const glm::mat3& m) {
    const Shader::Uniform u = shader.uniform(pass, id);
    if (u.location >= 0 && u.type == GL_FLOAT_MAT3) glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(m));
}

void setVector(const Shader& shader, int pass, int id, const glm::vec4& v) {
    const Shader::Uniform u = shader.uniform(pass, id);
    if (u.location < 0) return;
    if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, v.x, v.y, v.z);
    if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, v.x, v.y, v.z, v.w);
}

void setFloat(const Shader& shader, int pass, int id, float value) {
    const Shader::Uniform u = shader.uniform(pass, id);
    if (u.location >= 0 && u.type == GL_FLOAT) glUniform1f(u.location, value);
}

// The sky this camera shows behind its meshes: one of its own, whose shader runs, over a target
// with a depth buffer.
const Material* skyBehindMeshes(const Camera& camera, bool hasDepth) {
    const auto& sky = RenderSettings::skybox();
    if (!hasDepth || camera.clear != CameraClear::Sky || !sky || !sky->apply(0)) return nullptr;
    return sky.get();
}

// After the meshes, at the far plane, behind the depth test: a software rasteriser then shades
// only the pixels no mesh covers, instead of every pixel twice.
void drawSkyBehind(const Material& sky) {
    if (!sky.apply(0)) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDepthRangef(1.0f, 1.0f);
    Graphics::bindFullScreenGeometry();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthRangef(0.0f, 1.0f);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Without a depth buffer the sky cannot go behind: it is drawn first, over the whole target.
void drawSkyFirst(const Camera& camera) {
    const auto& sky = RenderSettings::skybox();
    if (camera.clear == CameraClear::Sky && sky && sky->apply(0)) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        Graphics::bindFullScreenGeometry();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
    }
}

void drawMeshes(const Camera& camera) {
    const FrameUniforms& u = frameUniforms();
    const glm::mat4 vp = camera.projectionMatrix() * camera.viewMatrix();
    const Lighting light = sceneLight();
    const Color ambient = RenderSettings::ambientLight();
    const glm::vec3 eye = camera.transform().position();
    // Wrapped so that a long session keeps the float's precision for the shaders' motion.
    const float time = static_cast<float>(std::fmod(Time::time(), 3600.0));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE); // thin surfaces (the tank's liquid) are seen from either side
    Scene::active().forEachObjectOfType<MeshRenderer>([&](MeshRenderer& renderer) {
        if (!renderer.enabled() || !renderer.isVisibleTo(camera.cullingMask)) return;
        const MeshFilter* filter = renderer.getComponent<MeshFilter>();
        if (!filter || !filter->mesh()) return;
        const Mesh& mesh = *filter->mesh();
        const glm::mat4 model = renderer.transform().localToWorldMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const auto& materials = renderer.sharedMaterials();
        const int count = std::min(mesh.subMeshCount(), static_cast<int>(materials.size()));
        for (int i = 0; i < count; ++i) {
            const Material* material = materials[static_cast<std::size_t>(i)].get();
            if (!material || !material->apply(0)) continue;
            const Shader& shader = *material->shader();
            setMatrix(shader, 0, u.objectToWorld, model);
            setMatrix(shader, 0, u.matrixVP, vp);
            setMatrix(shader, 0, u.normalMatrix, normalMatrix);
            setVector(shader, 0, u.lightDirection, glm::vec4(light.towardsLight, 0.0f));
            setVector(shader, 0, u.lightColor, {light.color.r, light.color.g, light.color.b, 1.0f});
            setVector(shader, 0, u.ambientColor, {ambient.r, ambient.g, ambient.b, 1.0f});
            setVector(shader, 0, u.cameraPosition, glm::vec4(eye, 1.0f));
            setFloat(shader, 0, u.time, time);
            mesh.draw(i);
        }
    });
    glBindVertexArray(0);
}

} // namespace

void Renderer::install(Application& app) { app.addPhaseHandler(FramePhase::Render3D, [] { renderAll(); }); }

void Renderer::render(Camera& camera) {
    if (!GraphicsDevice::available()) return;
    glm::ivec2 viewport;
    bool hasDepth = true; // the window has one
    if (const auto& target = camera.targetTexture()) {
        const unsigned fbo = target->framebuffer();
        if (!fbo) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        viewport = {target->width(), target->height()};
        hasDepth = target->hasDepthBuffer();
    } else {
        Window* window = Window::current();
        if (!window) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        viewport = window->drawableSize();
    }
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    const Color bg = camera.backgroundColor;
    // A render texture keeps the background's alpha: it may be laid over other things (a model
    // previewed on a screen); the window is always opaque.
    glClearColor(bg.r, bg.g, bg.b, camera.targetTexture() ? bg.a : 1.0f);
    glDepthMask(GL_TRUE);
    // A sky behind the meshes leaves no pixel to clear.
    const Material* sky = skyBehindMeshes(camera, hasDepth);
    glClear((camera.clear == CameraClear::Nothing || sky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);
    if (!sky) drawSkyFirst(camera);
    drawMeshes(camera);
    if (sky) drawSkyBehind(*sky);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::renderAll() {
    // Kept between frames: the list is refilled, never reallocated once it is big enough.
    static std::vector<Camera*> cameras;
    cameras.clear();
    Scene::active().forEachObjectOfType<Camera>([](Camera& c) { if (c.enabled()) cameras.push_back(&c); });
    // By depth, keeping creation order among equals; an insertion sort, as std::stable_sort takes
    // a heap buffer and there are only ever a few cameras.
    for (std::size_t i = 1; i < cameras.size(); ++i)
        for (std::size_t j = i; j > 0 && cameras[j]->depth < cameras[j - 1]->depth; --j) std::swap(cameras[j], cameras[j - 1]);
    for (Camera* c : cameras) render(*c);
}

} // namespace engine
