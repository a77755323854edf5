#pragma once
// TapToContinueOnEnding — the ending screen's "tap to continue": the prompt fades in, then one tap
// slides the ending screen out to the left and the lootbox screen in from the right, and hands
// over to the lootbox progress among the lootbox screen's children (a LootboxProgress, or any
// ProgressFiller standing in for it).
//
// `showTapToContinue` arms it: 0.66 s later the prompt fades in over 0.5 s, and only then is a tap
// heard — any tap, over the UI or not. One showing takes one tap. After the slide the ending
// screen is inactive and back at (0, 0), ready for the next stage, and the lootbox screen is at
// (0, 0).
#include "engine/core/Component.h"
#include "engine/input/Finger.h"
#include "engine/reactive/OwnedSubscription.h"

#include <vector>

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

struct EndingScreenParts {
    engine::RectTransform* endingCanvas = nullptr;
    engine::RectTransform* lootboxCanvas = nullptr;
    engine::GameObject* paintedObj = nullptr;
    engine::GameObject* particles = nullptr;
    std::vector<engine::Image*> images; // stop being drawn when the player continues
};

class TapToContinueOnEnding : public engine::Component {
public:
    explicit TapToContinueOnEnding(EndingScreenParts parts = {});

    static constexpr float PROMPT_DELAY = 0.66f;
    static constexpr float PROMPT_FADE = 0.5f;
    static constexpr float SLIDE_SECONDS = 0.5f;
    // Anchored x beyond either side of any portrait screen.
    static constexpr float OFF_SCREEN_X = 3000.0f;
    // World x the dipped object leaves to.
    static constexpr float PAINTED_OBJECT_X = -10.0f;

    void showTapToContinue();
    void continueToTitle(const engine::Finger& finger);

    engine::RectTransform* _endingCanvas = nullptr;  // editor
    engine::RectTransform* _lootboxCanvas = nullptr; // editor
    engine::GameObject* _paintedObj = nullptr;       // editor
    engine::GameObject* _particles = nullptr;        // editor
    std::vector<engine::Image*> _images;             // editor

protected:
    void awake() override;
    void onEnable() override;

private:
    void handOverToLootbox();

    engine::Text* _text = nullptr;
    engine::OwnedSubscription _tapDisposable;
};
