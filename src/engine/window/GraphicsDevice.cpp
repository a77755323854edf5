#include "engine/window/GraphicsDevice.h"

#include <epoxy/gl.h>

namespace engine {

void GraphicsDevice::readCapabilities() {
    es_ = !epoxy_is_desktop_gl();
    // ES 3.2 made float colour buffers core; before it they are an extension.
    floatReadBack_ = !es_ || epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_EXT_color_buffer_float");
}

void GraphicsDevice::contextCreated() {
    current_ = ++counter_;
    readCapabilities();
}

void GraphicsDevice::contextDestroyed() { current_ = 0; }

void GraphicsDevice::contextResumed(unsigned context) {
    current_ = context;
    if (context) readCapabilities();
}

} // namespace engine
