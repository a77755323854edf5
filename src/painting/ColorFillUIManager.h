#pragma once
// ColorFillUIManager — the pour-time bar: one ColorFill segment per target colour of the stage,
// each as wide as its share of the time poured so far, laid out left to right in step order.
//
//   startCalculatingWidth()   when pouring begins (the stage's record is current): fresh slots,
//                             and the layout runs every frame until stopCalculatingWidth
//   addTimeOnColor(c)         each frame the pour is recorded: one frame of time for colour c
//   getResults()              colour → seconds, after pouring, for the scoring
//
// Slot k shows target colour k (inactive ones included). Segments live under the child named
// "RootMask", whose width is the bar's full width. The segment list only grows: a stage with
// fewer colours leaves the extra segments inactive, and only active slots take time or report.
// A frame's layout is applied on the next frame; slots beyond the current step keep their width,
// so the bar fills slot by slot as the turns go.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/reactive/OwnedSubscription.h"

#include <vector>

class ColorFill;

class ColorFillUIManager : public engine::Component {
public:
    // `colorFillTemplate` builds one segment: an object carrying a ColorFill.
    explicit ColorFillUIManager(engine::ObjectTemplate colorFillTemplate)
        : _colorFillTemplate(std::move(colorFillTemplate)) {}

    // Stops a running layout, sets up the slots for the current stage and lays out every frame.
    void startCalculatingWidth();
    void stopCalculatingWidth();
    // One active, empty slot per target colour of the current stage; the rest inactive.
    void setupColorFills();
    // One frame's time for every active slot of `color` (compared with a tolerance of 1e-10 on
    // the squared RGBA distance).
    void addTimeOnColor(const engine::Color& color);
    // Seconds poured per colour, one entry per active slot in slot order.
    engine::ColorMap<float> getResults() const;
    // One more segment from the template under "RootMask".
    void addNewColorFill();

    // ---- inspection (tests, the scene) ----
    const std::vector<ColorFill*>& colorFills() const { return _colorFillList; }
    float totalWidth() const { return _totalWidth; }
    bool isCalculating() const { return _fillWidthCalculationDisposable.active(); }

protected:
    void awake() override;
    void start() override;

private:
    void layOut();

    engine::ObjectTemplate _colorFillTemplate;
    std::vector<ColorFill*> _colorFillList;
    engine::Transform* _rootMaskTransform = nullptr;
    engine::OwnedSubscription _fillWidthCalculationDisposable; // ends with this component
    float _totalWidth = 0.0f;
};
