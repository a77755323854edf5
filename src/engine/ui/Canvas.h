#pragma once
// Canvas — a surface of UI elements drawn over the 3D scene, fitted to the screen.
//
// A canvas on an object with no canvas above it is a root canvas: it covers the window (its
// rectangle is Screen::canvasSize() reference units, scaled to window pixels), so for UI the world
// space is window pixels with the origin at the bottom left. Root canvases draw in ascending
// `sortingOrder` (ties: creation order); later ones are on top and are hit first. A canvas below
// another (a panel's own canvas) draws with its parent; disabling it hides its elements and makes
// them untouchable while the objects stay active.
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order);

    // The element's RectTransform (a canvas must sit on a UI object).
    RectTransform& rectTransform() const;
    bool isRootCanvas() const;

    // Root canvases whose objects are active and which are enabled, in draw order. Reuses one list.
    static const std::vector<Canvas*>& drawOrder();
    // Fits every root canvas to the screen (called before hit tests and drawing).
    static void fitRootsToScreen();

protected:
    void awake() override;
    void onDestroy() override;

private:
    static void sortRegistry();

    int sortingOrder_ = 0;
    unsigned long long sequence_ = 0;
};

} // namespace engine
