/*
 * Turns pouring time recorded per colour into segment widths. addTimeOnColor adds frame time to
 * matching active segments, and layOut, run by a per-frame subscription, reads those times to give
 * segments their start and goal width. Both stop at the first inactive segment, so they rely on
 * setupColorFills activating an unbroken run from the front. awake has to choose the parent
 * transform before a segment is built, and start has to measure it before widths can exceed zero.
 */
#include "painting/ColorFillUIManager.h"

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/ui/RectTransform.h"
#include "painting/ColorFill.h"
#include "painting/TemplatedList.h"

#include <limits>

namespace {

// The smallest normal positive float, about 1.18e-38, not the most negative one; used as "no time
// at all".
constexpr float kSmallestPositive = std::numeric_limits<float>::min();

bool isActive(const ColorFill* fill) { return fill->gameObject().activeSelf(); }

// Within a tolerance rather than Color's exact equality: the caller's colour need not be the very
// floats of the stage record.
bool sameColor(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // Squared distance, so colours match up to about 0.00001 apart; one 8-bit step in one channel
    // (1/255, squared about 0.000015) already counts as different.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

} // namespace

void ColorFillUIManager::awake() {
    _rootMaskTransform = transform().find("RootMask");
    if (!_rootMaskTransform) {
        engine::Log::error("ColorFillUIManager: no child named \"RootMask\"; segments go under the bar itself");
        _rootMaskTransform = &transform();
    }
}

void ColorFillUIManager::start() {
    // Measured once, so a later resize is not followed. Without a RectTransform the width stays 0
    // and so does every goal width.
    if (auto* mask = dynamic_cast<engine::RectTransform*>(_rootMaskTransform)) _totalWidth = mask->rect().size.x;
}

void ColorFillUIManager::startCalculatingWidth() {
    stopCalculatingWidth();
    setupColorFills();
    _fillWidthCalculationDisposable = engine::everyUpdate().subscribe([this](const long long&) { layOut(); });
}

void ColorFillUIManager::stopCalculatingWidth() {
    _fillWidthCalculationDisposable.reset();
}

void ColorFillUIManager::setupColorFills() {
    const auto& targets = GameManager::Instance().currentPaintableObject().targetColors;
    if (!growAndHideAll(_colorFillList, targets.size(), [this] { addNewColorFill(); })) return;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        _colorFillList[k]->gameObject().setActive(true);
        _colorFillList[k]->init(targets[k].color);
    }
}

void ColorFillUIManager::addTimeOnColor(const engine::Color& color) {
    const float frameTime = engine::Time::deltaTime();
    for (ColorFill* fill : _colorFillList) {
        if (!isActive(fill)) break;
        // No break after a match: two slots of one colour each gain the full frame time.
        if (sameColor(fill->color, color)) fill->timeSpent += frameTime;
    }
}

engine::ColorMap<float> ColorFillUIManager::getResults() const {
    engine::ColorMap<float> results;
    for (const ColorFill* fill : _colorFillList)
        if (isActive(fill)) results.insert(fill->color, fill->timeSpent);
    return results;
}

void ColorFillUIManager::addNewColorFill() {
    // A null result adds nothing, which keeps null pointers out of the list that the loops
    // dereference unchecked.
    if (auto* fill = instantiateItem<ColorFill>(_colorFillTemplate, _rootMaskTransform, "ColorFillUIManager"))
        _colorFillList.push_back(fill);
}

void ColorFillUIManager::layOut() {
    // Last frame's widths go on screen first; this frame's are applied on the next.
    float sum = 0.0f;
    for (ColorFill* fill : _colorFillList) {
        fill->updateFill();
        if (!isActive(fill)) break;
        sum += fill->timeSpent;
    }
    // Before any time is recorded the shares would be 0/0, so segments keep their earlier start
    // and goal.
    if (sum <= kSmallestPositive) return;

    const int step = GameManager::Instance().currentStep.value();
    float x = 0.0f;
    // With times 3 and 1, a width of 400 and step 1, slot 0 gets 300 at x 0 and slot 1 gets 100 at
    // x 300.
    for (int k = 0; k <= step && k < static_cast<int>(_colorFillList.size()); ++k) {
        ColorFill* fill = _colorFillList[static_cast<std::size_t>(k)];
        if (!isActive(fill)) break;
        fill->startX = x;
        fill->goalWidth = fill->timeSpent <= kSmallestPositive ? 0.0f : _totalWidth * fill->timeSpent / sum;
        x += fill->goalWidth;
    }
}
