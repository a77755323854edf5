#pragma once
// Window — the game's one window and its GL 3.3 core context (or OpenGL ES 3.0), on SDL2.
//
// Headless runs use SDL's offscreen video driver (Mesa's software GL, no display needed) and
// the dummy audio driver; the code path is the same as in a window. The window sits below input
// and render: its event pump hands pointer events to whoever polls it, and it reports its GL
// context's life to GraphicsDevice.
// A window opened while another is open (a test's ES context) takes over as the current one;
// closing it makes the earlier one current again, so windows close in reverse order.
#include "engine/window/PointerEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowDesc {
    std::string title = "Pourtide";
    int width = 540;   // portrait, half the 1080 × 1920 reference
    int height = 960;
    bool headless = false;
    bool vsync = true;
    bool gles = false; // an OpenGL ES 3.0 context, as phones and browsers have
};

// A picture of the window in 8-bit RGBA, rows from the bottom.
struct WindowFrame {
    glm::ivec2 size{0, 0};
    std::vector<std::uint8_t> rgba;
};

class Window {
public:
    // Opens the window and its GL context; on failure returns null and sets `error`.
    static std::unique_ptr<Window> open(const WindowDesc& desc, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The open window, or null.
    static Window* current();

    // Handles pending window events: pointer events go to `onPointer` (the game passes Input's
    // entry point); a close request sets quitRequested().
    void pollEvents(const std::function<void(const PointerEvent&)>& onPointer);
    bool quitRequested() const { return quitRequested_; }
    bool focusChanged(bool& focused);

    // Binds the window's framebuffer and clears it.
    void beginFrame(float r, float g, float b);
    // Shows the frame; while keeping frames, first keeps a copy of it (for a screenshot). Keeps
    // at most two frames queued on the GPU: waits, if need be, for the one presented two frames
    // ago (a fence per frame), headless as in a window.
    void present();
    // Whether present() keeps a copy: a full-window blit each frame, so only while a screenshot
    // may be taken (a fixed-length run turns it on for its last frame only).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // The last presented frame; false when nothing was presented yet.
    bool readLastFrame(WindowFrame& into) const;

    glm::ivec2 size() const;          // window pixels
    glm::ivec2 drawableSize() const;  // framebuffer pixels
    bool headless() const { return headless_; }

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Window* previous_ = nullptr; // the window current before this one opened
    bool headless_ = false;
    bool quitRequested_ = false;
    bool keepFrames_ = false;
    int focusEvent_ = 0; // 0 none, 1 gained, -1 lost
};

} // namespace engine
