/*
 * Copies the window's last presented frame into a texture pixel by pixel, and writes it out as a
 * PNG through a temporary texture of the drawable's size.
 */
#include "engine/render/WindowScreenshot.h"

#include "engine/render/Texture2D.h"
#include "engine/window/Window.h"

namespace engine {

bool copyLastFrame(const Window& window, Texture2D& into) {
    WindowFrame frame;
    // readLastFrame runs first, since frame.size means something only once it has succeeded.
    if (!window.readLastFrame(frame) || into.width() != frame.size.x || into.height() != frame.size.y) return false;
    for (int y = 0; y < into.height(); ++y)
        for (int x = 0; x < into.width(); ++x) {
            // Four bytes per pixel, rows packed: at width 540, pixel (3, 2) starts at byte (2 ×
            // 540 + 3) × 4 = 4332.
            const std::uint8_t* p = &frame.rgba[(static_cast<std::size_t>(y) * into.width() + x) * 4];
            into.setPixel(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f});
        }
    return true;
}

bool saveWindowScreenshot(const std::string& path, std::string& error) {
    Window* w = Window::current();
    if (!w) {
        error = "no window to take a screenshot of";
        return false;
    }
    const glm::ivec2 size = w->drawableSize();
    Texture2D frame(size.x, size.y, TextureFormat::RGBA8, "screenshot");
    if (!copyLastFrame(*w, frame)) {
        error = "no frame has been shown yet";
        return false;
    }
    return frame.savePNG(path, error, false);
}

} // namespace engine
