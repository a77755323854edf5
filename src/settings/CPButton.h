#pragma once
// CPButton — the cross-promotion button: a short film of one of the studio's other games, drawn
// at random from the "VideoList" asset each time the button is shown and each time the player
// comes back to the game; pressing it opens that game's Android store page and reports
// "CP Click" with the game's name.
//
// With no entry to show (an empty list, or none with an Android address) the button hides
// itself before it is first drawn.
#include "engine/core/Component.h"
#include "engine/sdk/AppEvents.h"

#include <memory>

namespace engine {
class Button;
class VideoPlayer;
} // namespace engine
class CPVideoList;

class CPButton : public engine::Component {
public:
    static constexpr const char* CLICK_EVENT = "CP Click";
    static constexpr const char* GAME_PARAM = "game";

    // ---- editor data ----
    engine::VideoPlayer* _vp = nullptr;        // default: the one on this object
    std::shared_ptr<CPVideoList> _videoList;   // default: the "VideoList" asset

    void shuffleVideo();
    void linkToStore();

    int mediaIndex() const { return _mediaIndex; }

protected:
    void awake() override;
    void start() override;
    void onEnable() override { shuffleVideo(); }
    void onApplicationFocus(bool focused) override {
        if (focused) shuffleVideo();
    }

private:
    bool hasEntries() const;

    engine::Button* _button = nullptr;
    int _mediaIndex = 0;
    engine::EventParams _params{{GAME_PARAM, std::string()}};
};
