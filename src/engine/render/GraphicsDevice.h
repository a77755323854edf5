#pragma once
// GraphicsDevice — whether a GL context is current, and which one.
//
// GPU objects (textures, targets, programs, meshes) remember the context they were made in and
// delete their GL names only while that same context is alive: a texture outliving its window
// (a static cache at process exit, a test's second window) must not touch a dead context.
namespace engine {

class GraphicsDevice {
public:
    // Whether a context is current; device calls are valid only then.
    static bool available() { return current_ != 0; }
    // A number that changes with every context (0: none).
    static unsigned context() { return current_; }
    // Whether GPU objects made in context `made` may still be used or deleted.
    static bool owns(unsigned made) { return made != 0 && made == current_; }

    // Called by the window when it makes and before it destroys its context.
    static void contextCreated();
    static void contextDestroyed();

private:
    static inline unsigned current_ = 0;
    static inline unsigned counter_ = 0;
};

} // namespace engine
