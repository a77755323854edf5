#pragma once
// ShowSetting — opens and closes the settings panel: the background dims while the paper sheet
// unfolds vertically; a cover blocks touches while it animates.
#include "engine/core/Component.h"
#include "engine/core/EventHook.h"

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
    engine::Image* _bg;
    engine::RectTransform* _paperRT;
    engine::Image* _coverImage;
};
