#pragma once
// GraphicsDevice — whether a GL context is current, which one, and what it can do.
//
// GPU objects (textures, targets, programs, meshes) remember the context they were made in and
// delete their GL names only while that same context is alive: a texture outliving its window
// (a static cache at process exit, a test's second window) must not touch a dead context.
//
// The same code runs on desktop GL 3.3 and on OpenGL ES 3.0 (phones, WebGL2 browsers); the few
// differences that matter are asked here, never guessed from the platform.
namespace engine {

class GraphicsDevice {
public:
    // Whether a context is current; device calls are valid only then.
    static bool available() { return current_ != 0; }
    // A number that changes with every context (0: none).
    static unsigned context() { return current_; }
    // Whether GPU objects made in context `made` may still be used or deleted.
    static bool owns(unsigned made) { return made != 0 && made == current_; }

    // The current context is OpenGL ES: shaders compile as GLSL ES 3.00.
    static bool isES() { return es_; }
    // Whether half-float targets can be read back as floats (desktop GL, or ES with
    // EXT_color_buffer_float). Without it a read-back goes through an 8-bit copy.
    static bool canReadFloatTargets() { return floatReadBack_; }
    // Tests: take the path of a device without float read-back (until the next context).
    static void setFloatReadBack(bool supported) { floatReadBack_ = supported; }

    // Called by the window: after making its new context current, before destroying it, and
    // when an earlier context is current again (a window opened over it has closed).
    static void contextCreated();
    static void contextDestroyed();
    static void contextResumed(unsigned context);

private:
    static void readCapabilities();

    static inline unsigned current_ = 0;
    static inline unsigned counter_ = 0;
    static inline bool es_ = false;
    static inline bool floatReadBack_ = true;
};

} // namespace engine
