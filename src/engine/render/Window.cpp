/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL events into input, and clears and
 * swaps the frame. A successful open() ends by publishing the window in g_current, which current()
 * hands out. pollEvents() forwards left-mouse and touch events to Input with y measured up from
 * the bottom edge, and stores quit and focus changes in members for the caller to read afterwards.
 * A frame is beginFrame(), then the drawing, then present().
 */
#include "engine/render/Window.h"

#include "engine/input/Input.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {
namespace {

// Not an owner: the caller of open() holds the window, and the destructor clears this pointer if
// it still refers to that window.
Window* g_current = nullptr;

} // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::unique_ptr<Window> Window::open(const WindowDesc& desc, std::string& error) {
    if (desc.headless) {
        // SDL picks its drivers when a subsystem starts, so both variables must be set before
        // SDL_InitSubSystem; the 1 overwrites a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("could not start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // These attributes apply to windows and contexts created afterwards, so they must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->headless_ = desc.headless;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!desc.headless) flags |= SDL_WINDOW_RESIZABLE;
    w->impl_->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        desc.width, desc.height, flags);
    if (!w->impl_->window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->context) {
        error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(w->impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The swap interval belongs to the current context, so the context is made current before it
    // is set.
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    // Pacing is the frame loop's job; vsync only in a real window.
    SDL_GL_SetSwapInterval(desc.vsync && !desc.headless ? 1 : 0);
    g_current = w.get();
    return w;
}

Window::~Window() {
    if (g_current == this) g_current = nullptr;
    if (!impl_) return;
    // The context goes before the window it was created for.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Window* Window::current() { return g_current; }

void Window::pollEvents() {
    const int height = size().y;
    // SDL counts y down from the top: in a window 960 high, an event at y 100 becomes 860.
    auto toScreen = [height](float x, float y) { return glm::vec2(x, static_cast<float>(height) - y); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: quitRequested_ = true; break;
        case SDL_WINDOWEVENT:
            // Only the latest change is kept, so a loss followed by a gain before the next
            // focusChanged() is reported as a gain alone.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusEvent_ = 1;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusEvent_ = -1;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also sends touches as mouse events; those are dropped because the finger cases
            // below already report them, and one tap would otherwise count twice.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
            Input::handlePointerEvent({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                       0, toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so hovering sends nothing.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            Input::handlePointerEvent({PointerEvent::Kind::Move, 0,
                                       toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger positions arrive as fractions of the window: in 540 × 960, a touch at (0.5,
            // 0.25) is (270, 240) from the top, so (270, 720) after toScreen.
            const glm::ivec2 s = size();
            const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                              : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                       : PointerEvent::Kind::Move;
            // The added 1 keeps pointer 0 for the mouse; finger 0 becomes pointer 1.
            Input::handlePointerEvent({kind, static_cast<int>(e.tfinger.fingerId) + 1,
                                       toScreen(e.tfinger.x * static_cast<float>(s.x), e.tfinger.y * static_cast<float>(s.y))});
            break;
        }
        default: break;
        }
    }
}

// Reading a change consumes it, so each is reported once; with none pending, `focused` is left
// untouched.
bool Window::focusChanged(bool& focused) {
    if (focusEvent_ == 0) return false;
    focused = focusEvent_ > 0;
    focusEvent_ = 0;
    return true;
}

void Window::beginFrame(float r, float g, float b) {
    const glm::ivec2 d = drawableSize();
    // Bound first, because a pass that left another framebuffer bound would otherwise have that
    // one cleared.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The viewport is in framebuffer pixels, which can outnumber window units on a high-DPI
    // display.
    glViewport(0, 0, d.x, d.y);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Window::present() { SDL_GL_SwapWindow(impl_->window); }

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
