#pragma once
// Renderer — the forward renderer: for each camera, the sky gradient, then every visible mesh
// with its materials (sub-mesh i with material i) under one directional light and the ambient.
//
//   Renderer::install(app);            // draws into the window in the frame's 3D phase
//   Renderer::render(camera);          // or one camera now (into its target or the window)
//
// Mesh shaders receive, besides their material's values: _ObjectToWorld, _MatrixVP (mat4),
// _NormalMatrix (mat3), _LightDirection (towards the light), _LightColor and _AmbientColor (vec4),
// _CameraPosition (vec3, world space) and _Time (float, game seconds, wrapping every hour).
namespace engine {

class Application;
class Camera;

class Renderer {
public:
    // Adds the 3D phase handler of `app` (once per Application).
    static void install(Application& app);
    // Draws what `camera` sees, into its target texture or the window's framebuffer.
    static void render(Camera& camera);
    // Every active camera, in increasing depth, into the window (the 3D phase).
    static void renderAll();
};

} // namespace engine
