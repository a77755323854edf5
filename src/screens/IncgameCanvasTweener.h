#pragma once
// IncgameCanvasTweener — slides a screen with its own canvas between its placed (shown) position
// and `_destination` (hidden), activating it on the way in and deactivating it on the way out.
//
// The canvas's enabled flag is the guard: showAnimated on a shown screen, or hideAnimated on a
// hidden one, does nothing.
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

class IncgameCanvasTweener : public engine::Component {
public:
    explicit IncgameCanvasTweener(glm::vec3 destination = {}) : _destination(destination) {}

    void showAnimated();
    void hideAnimated();
    void showInstantly();
    void hideInstantly();

protected:
    void awake() override;

private:
    glm::vec3 _origin{0.0f};
    glm::vec3 _destination; // editor
    engine::RectTransform* _rt = nullptr;
    engine::Canvas* _canvas = nullptr;
};
