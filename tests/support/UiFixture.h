#pragma once
// A logic-only UI world: an Application with input and the UI event system, a 540 × 960 screen
// (half the reference) and one root canvas. Fingers are injected; frames are fixed.
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

#include <gtest/gtest.h>

struct UiFixture : ::testing::Test {
    engine::Application app;
    engine::RectTransform* canvas = nullptr;

    UiFixture() {
        engine::Screen::setSize({540.0f, 960.0f});
        engine::Font::addSearchPath(std::string(POURTIDE_ASSETS_DIR) + "/fonts");
        engine::Font::addSearchPath("/usr/share/fonts/truetype/quicksand");
        engine::Font::addSearchPath("/usr/share/fonts/truetype/dejavu");
        engine::Input::install(app);
        engine::UiEventSystem::install(app);
        canvas = &makeCanvas("Canvas", 0);
    }

    engine::RectTransform& makeCanvas(const char* name, int order) {
        auto& rt = engine::RectTransform::create(name);
        rt.gameObject().addComponent<engine::Canvas>().setSortingOrder(order);
        engine::Canvas::fitRootsToScreen();
        return rt;
    }
    // A raycast-target image of `size` reference units at `at` (from the parent's centre).
    engine::Image& box(engine::Transform& parent, const char* name, glm::vec2 at, glm::vec2 size) {
        auto& rt = engine::RectTransform::create(name, &parent);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(at);
        return rt.gameObject().addComponent<engine::Image>();
    }
    // Window pixels of a reference point given from the screen's centre.
    static glm::vec2 screen(glm::vec2 fromCentre) { return glm::vec2(270.0f, 480.0f) + fromCentre * 0.5f; }

    void frames(int n = 1) { for (int i = 0; i < n; ++i) app.frame(1.0 / 60.0); }
    void tap(glm::vec2 at) {
        engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Down, 0, at});
        frames();
        engine::Input::handlePointerEvent({engine::PointerEvent::Kind::Up, 0, at});
        frames();
    }
};
