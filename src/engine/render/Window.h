#pragma once
// Window — the game's one window and its GL 3.3 core context (or OpenGL ES 3.0), on SDL2.
//
// Headless runs use SDL's offscreen video driver (Mesa's software GL, no display needed) and
// the dummy audio driver; the code path is the same as in a window. Pointer events go to Input.
// A window opened while another is open (a test's ES context) takes over as the current one;
// closing it makes the earlier one current again, so windows close in reverse order.
#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace engine {

class Texture2D;

struct WindowDesc {
    std::string title = "Pourtide";
    int width = 540;   // portrait, half the 1080 × 1920 reference
    int height = 960;
    bool headless = false;
    bool vsync = true;
    bool gles = false; // an OpenGL ES 3.0 context, as phones and browsers have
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

    // Handles pending window events: pointer events go to Input; a close request sets quitRequested().
    void pollEvents();
    bool quitRequested() const { return quitRequested_; }
    bool focusChanged(bool& focused);

    // Binds the window's framebuffer and clears it.
    void beginFrame(float r, float g, float b);
    // Shows the frame; while keeping frames, first keeps a copy of it (for saveWindowScreenshot).
    void present();
    // Whether present() keeps a copy: a full-window blit each frame, so only while a screenshot
    // may be taken (a fixed-length run turns it on for its last frame only).
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    // The last presented frame, rows from the bottom; false when nothing was presented yet.
    bool readLastFrame(Texture2D& into) const;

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

// Writes the window's last presented frame to a PNG file; false with `error` set when there is no
// window, no frame yet, or the file cannot be written.
bool saveWindowScreenshot(const std::string& path, std::string& error);

} // namespace engine
