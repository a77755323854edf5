/*
 * Opens an SDL window with its GL context, turns SDL events into pointer, focus and quit state,
 * and presents frames. A frame runs from beginFrame() through the caller's drawing to present(),
 * which optionally copies the back buffer, swaps, and then waits on an older fence to bound the
 * GPU queue. Open windows form a stack through g_current and previous_: open() pushes and the
 * destructor pops, keeping GraphicsDevice's context number in step with the context SDL has
 * current.
 */
#include "engine/window/Window.h"

#include "engine/window/GlDriverPin.h"
#include "engine/window/GraphicsDevice.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {
namespace {

// Not an owner: the caller holds the unique_ptr, and the destructor moves this back to the
// previous window.
Window* g_current = nullptr;

// Frames the CPU may run ahead of the GPU. A driver that never makes the loop wait (Mesa's
// software rasteriser headless, where nothing paces a swap) otherwise queues frame after frame:
// memory grows with the queue and frame times read better than the frames are.
constexpr int MAX_FRAMES_IN_FLIGHT = 2;
// A GPU that has not finished a frame in this long is hung or gone; the loop goes on without it.
constexpr GLuint64 FRAME_WAIT_LIMIT_NS = 2'000'000'000;

} // namespace

// Keeps the SDL and GL types out of the header.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The last presented frame: the back buffer is undefined after a swap, so present() copies it.
    GLuint frameFbo = 0;
    GLuint frameColor = 0;
    // The size the renderbuffer was allocated for; zero makes the first keepFrame() allocate.
    glm::ivec2 frameSize{0, 0};
    bool hasFrame = false;
    unsigned previousContext = 0; // the device's number for the window current before
    GLsync inFlight[MAX_FRAMES_IN_FLIGHT] = {}; // a fence after each presented frame, oldest next
    int nextFence = 0;

    // Waits for the frame presented MAX_FRAMES_IN_FLIGHT frames ago, then fences this one.
    void boundFrameQueue() {
        // A ring of fences: the slot about to be reused holds the oldest one. The first two
        // presents find it empty, and the third waits for frame 1.
        GLsync& oldest = inFlight[nextFence];
        if (oldest) {
            // The flush bit makes sure the fence has been submitted, as waiting on an unsubmitted
            // one could last until the timeout. The result is not looked at, so a timeout just
            // drops the fence.
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, FRAME_WAIT_LIMIT_NS);
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        nextFence = (nextFence + 1) % MAX_FRAMES_IN_FLIGHT;
    }

    // Must run before the swap, while the back buffer still holds the frame. Storage is remade
    // only when the drawable size changes, under the same GL names.
    void keepFrame(glm::ivec2 size) {
        if (size != frameSize) {
            if (!frameFbo) glGenFramebuffers(1, &frameFbo);
            if (!frameColor) glGenRenderbuffers(1, &frameColor);
            glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
            glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
            frameSize = size;
        }
        // Framebuffer 0 is the window's back buffer; source and target rectangles are equal, so
        // the blit copies without scaling.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo);
        glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        hasFrame = true;
    }
};

std::unique_ptr<Window> Window::open(const WindowDesc& desc, std::string& error) {
    if (desc.headless) {
        // SDL reads these variables when a subsystem starts, so they are set before the init call.
        // They replace existing values and stay set for the whole process.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // SDL counts these inits, and the destructor's quit gives this one back. On failure no Window
    // exists yet, so nothing is left to undo.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("could not start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // The attributes have to be set before the window is created, because SDL picks its pixel
    // format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, desc.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, desc.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->headless_ = desc.headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!desc.headless) flags |= SDL_WINDOW_RESIZABLE;
    w->impl_->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        desc.width, desc.height, flags);
    if (!w->impl_->window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return nullptr; // the destructor closes what was opened
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = std::string("could not create an ") + (desc.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
                " context: " + SDL_GetError();
        return nullptr;
    }
    w->previous_ = g_current;
    // Read before contextCreated() replaces the number, so that closing this window can bring the
    // earlier one back.
    w->impl_->previousContext = GraphicsDevice::context();
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    GraphicsDevice::contextCreated();
    pinLoadedGlDriver();
    // Pacing is the frame loop's job; vsync only in a real window.
    SDL_GL_SetSwapInterval(desc.vsync && !desc.headless ? 1 : 0);
    // Set only once everything has succeeded, so a failed open leaves the earlier window as
    // current.
    g_current = w.get();
    return w;
}

Window::~Window() {
    if (!impl_) return;
    // Also runs for a half-opened window, hence the null checks. GL names and fences have to go
    // while their context still exists.
    if (impl_->context) {
        if (impl_->frameFbo) glDeleteFramebuffers(1, &impl_->frameFbo);
        if (impl_->frameColor) glDeleteRenderbuffers(1, &impl_->frameColor);
        for (GLsync fence : impl_->inFlight)
            if (fence) glDeleteSync(fence);
        // From here GraphicsDevice::owns() is false, so GPU objects that outlive the window leave
        // their GL names alone.
        GraphicsDevice::contextDestroyed();
        SDL_GL_DeleteContext(impl_->context);
    }
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (g_current == this) {
        g_current = previous_;
        if (previous_) {
            SDL_GL_MakeCurrent(previous_->impl_->window, previous_->impl_->context);
            // Restores the old number instead of taking a new one, so objects made in the earlier
            // context still count as owned.
            GraphicsDevice::contextResumed(impl_->previousContext);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window* Window::current() { return g_current; }

void Window::pollEvents(const std::function<void(const PointerEvent&)>& onPointer) {
    const int height = size().y;
    // SDL counts y downwards from the top: in a window 960 high, y = 0 becomes 960.
    auto toScreen = [height](float x, float y) { return glm::vec2(x, static_cast<float>(height) - y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT:
            // Only the latest change is kept: a loss and a gain within one poll are reported as a
            // gain.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusEvent_ = 1;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusEvent_ = -1;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also send touches as mouse events; without this check a tap would arrive
            // twice, as finger 0 and as its own finger.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            onPointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                       0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            onPointer({PointerEvent::Kind::Move, 0,
                                       toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            const glm::ivec2 s = size();
            const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
            // Finger positions come as fractions of the window, so 0.5 across a width of 540 is
            // 270. Adding 1 to the id keeps 0 for the mouse.
            onPointer({kind, static_cast<int>(e.tfinger.fingerId) + 1,
                                       toScreen(e.tfinger.x * static_cast<float>(s.x), e.tfinger.y * static_cast<float>(s.y))});
            break;
        }
        default: break;
        }
    }
}

// Reports a change once and then clears it; `focused` is left untouched when there is none.
bool Window::focusChanged(bool& focused) {
    if (focusEvent_ == 0) return false;
    focused = focusEvent_ > 0;
    focusEvent_ = 0;
    return true;
}

void Window::beginFrame(float r, float g, float b) {
    // Framebuffer pixels, not window pixels: on a high-DPI screen the window size would cover only
    // part of the framebuffer.
    const glm::ivec2 d = drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.x, d.y);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::present() {
    if (keepFrames_) impl_->keepFrame(drawableSize());
    SDL_GL_SwapWindow(impl_->window);
    // After the swap, so the new fence covers all commands of this frame.
    impl_->boundFrameQueue();
}

// Returns the copy from the last present() that had frame keeping on, even if keeping has been
// turned off since.
bool Window::readLastFrame(WindowFrame& into) const {
    if (!impl_->hasFrame) return false;
    const glm::ivec2 size = impl_->frameSize;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->frameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Bytes: the one type every GL (ES included) reads an 8-bit colour buffer as.
    into.size = size;
    // The cast comes first so the product is computed in size_t; 540 by 960 pixels take 2,073,600
    // bytes.
    into.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, into.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

glm::ivec2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

} // namespace engine
