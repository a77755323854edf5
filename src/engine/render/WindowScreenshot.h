#pragma once
// The window's last presented frame as a texture, or as a PNG file.
#include <string>

namespace engine {

class Texture2D;
class Window;

// Copies the window's last presented frame into `into` (alpha 1); false when nothing was
// presented yet or the texture is not the frame's size.
bool copyLastFrame(const Window& window, Texture2D& into);

// Writes the current window's last presented frame to a PNG file; false with `error` set when
// there is no window, no frame yet, or the file cannot be written.
bool saveWindowScreenshot(const std::string& path, std::string& error);

} // namespace engine
