/*
 * Walks the canvases in draw order and lets every enabled graphic it reaches add its quads to one
 * shared batch, which does the drawing. The screen size is set and the root rectangles fitted
 * before the walk reads any matrix. Counts from the walk and the batch stay readable as the last
 * frame's stats until the next render.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/window/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectSpace.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace engine {
namespace {

struct RendererState {
    std::unique_ptr<UiBatch> batch;
    UiRenderer::Stats stats;
};

RendererState& state() {
    static RendererState s;
    return s;
}

Rect intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max(), b.max());
    // Rectangles that do not meet give a zero size, not a negative one: 0..10 and 20..30 give 20
    // with size 0, a clip that hides everything.
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
}

// Draws a parent before its children, so children land on top. An inactive object or disabled
// canvas drops its whole subtree, a disabled graphic only itself.
void drawTree(const RectTransform& rt, const glm::mat4& parentToWindow, float pixelScale, const Rect* clip, UiBatch& batch,
              UiRenderer::Stats& stats) {
    if (!rt.gameObject().activeSelf()) return;
    if (const Canvas* c = rt.canvas(); c && !c->enabled()) return;
    glm::mat4 m = parentToWindow * rt.localMatrix();
    if (Graphic* g = rt.graphic(); g && g->enabled()) {
        // Scaling m itself, not a copy, makes the children shrink with the pressed graphic.
        if (g->pressScale() != 1.0f) m = glm::scale(m, glm::vec3(g->pressScale(), g->pressScale(), 1.0f));
        g->populate(batch, m, pixelScale);
        ++stats.elements;
    }
    const auto& children = rt.children();
    if (children.empty()) return;
    Rect childClip;
    const Rect* useClip = clip;
    if (rt.clipsChildren()) {
        const Rect r = rt.rect();
        glm::vec2 lo(m * glm::vec4(r.min, 0.0f, 1.0f)), hi(m * glm::vec4(r.max(), 0.0f, 1.0f));
        // Mapping may swap the corners, for instance under a negative scale; min and abs keep the
        // rectangle's size positive.
        childClip = {glm::min(lo, hi), glm::abs(hi - lo)};
        if (clip) childClip = intersect(childClip, *clip);
        useClip = &childClip;
        batch.setClip(useClip);
    }
    for (const Transform* child : children)
        if (const auto* crt = dynamic_cast<const RectTransform*>(child)) drawTree(*crt, m, pixelScale, useClip, batch, stats);
    // Puts the outer clip back, or none at the root, so that later siblings are not cut by this
    // viewport.
    if (rt.clipsChildren()) batch.setClip(clip);
}

} // namespace

void UiRenderer::install(Application& app) {
    state().batch = std::make_unique<UiBatch>();
    app.addPhaseHandler(FramePhase::PollEvents, [] {
        if (const Window* w = Window::current()) Screen::setSize(glm::vec2(w->size()));
    });
    app.addPhaseHandler(FramePhase::RenderUI, [] {
        const Window* w = Window::current();
        // Without a window the last known screen size serves as both sizes.
        const glm::vec2 size = w ? glm::vec2(w->size()) : Screen::size();
        render(size, w ? glm::vec2(w->drawableSize()) : size);
    });
}

void UiRenderer::render(glm::vec2 windowSize, glm::vec2 drawableSize) {
    RendererState& s = state();
    if (!s.batch) s.batch = std::make_unique<UiBatch>();
    Screen::setSize(windowSize);
    Canvas::fitRootsToScreen();
    s.stats = {};
    UiBatch& batch = *s.batch;
    batch.begin(windowSize, drawableSize);
    // Framebuffer pixels per reference unit: a scale factor of 1.5 on a drawable twice the
    // window's width gives 3.
    const float pixelScale = Screen::scaleFactor() * drawableSize.x / windowSize.x;
    for (const Canvas* canvas : Canvas::drawOrder()) {
        const RectTransform& root = canvas->rectTransform();
        // A root canvas may sit under a plain transform, whose world matrix then places it.
        const glm::mat4 parent = root.parent() ? root.parent()->localToWorldMatrix() : glm::mat4(1.0f);
        drawTree(root, parent, pixelScale, nullptr, batch, s.stats);
    }
    batch.end();
    s.stats.quads = batch.quadCount();
    s.stats.drawCalls = batch.drawCalls();
}

const UiRenderer::Stats& UiRenderer::lastFrame() { return state().stats; }

} // namespace engine
