#pragma once
// ShowSetting — opens and closes the settings panel: the background dims while the paper sheet
// unfolds vertically; a cover blocks touches while it animates.
//
// The last action wins: opening during the close (or closing during the open) kills the other's
// tweens, so the panel ends as the last call asked, the cover's blocking with it, and a killed
// close never fires `_onClose`.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class ShowSetting : public engine::Component {
public:
    static constexpr float BG_ALPHA = 0.5647f;

    ShowSetting(engine::Image* bg, engine::RectTransform* paperRT, engine::Image* coverImage)
        : _bg(bg), _paperRT(paperRT), _coverImage(coverImage) {}

    engine::EventHook<> _onShow; // bound in the scene
    engine::EventHook<> _onClose;

    void showSetting();
    void closeSetting();

private:
    void killRunningTweens();

    engine::Image* _bg;
    engine::RectTransform* _paperRT;
    engine::Image* _coverImage;
    engine::Tween _bgTween; // the running action's, inert once done
    engine::Tween _paperTween;
};
