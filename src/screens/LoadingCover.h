#pragma once
// LoadingCover — the one persistent full-screen cover with the stepping "LOADING" text.
//
// It lives on the scene object "[PERSISTENT]LoadingCanvas" (a canvas with one full-screen image
// and one text label below it) and hides the screen while the game manager moves to the next
// stage:
//
//   LoadingCover::showLoading([] { GameManager::Instance().proceedStage(); });
//   ... // the stage-advance routine ends with
//   LoadingCover::hideLoading();
//
// The text steps every 0.25 s of real time, so it keeps moving while the time scale is 0.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

#include <array>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

class LoadingCover : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "[PERSISTENT]LoadingCanvas";
    // Draw order of the cover's canvas: above every screen of the game, below adverts.
    static constexpr int SORTING_ORDER = 1000;

    // The cover as the scene holds it: "[PERSISTENT]LoadingCanvas" with a full-screen canvas, a
    // black full-screen image and the "LOADING" label, and this component (hidden at once).
    static engine::GameObject& build();

    LoadingCover();

    // The cover in use; looked up on first use among the active scene objects. With none it logs
    // "LoadingCover not found!" and returns null.
    static LoadingCover* instance();

    // Shows the cover; `onComplete` (may be empty) runs once it has faded in fully. With no cover
    // in the scene `onComplete` runs at once, so the stage still advances.
    static void showLoading(std::function<void()> onComplete);
    // Fades the cover out and deactivates it. Call after showLoading; with no cover, nothing.
    static void hideLoading();

    // The label and image found on creation (tests and the scene look at them).
    engine::Text* loadingLabel() const { return _loadingMsg; }
    engine::Image* coverImage() const { return _coverImage; }

protected:
    void awake() override;
    void onDestroy() override;

private:
    void fadeIn(std::function<void()> onComplete);
    void fadeOut();
    engine::Routine loadingMessage();

    static inline LoadingCover* _instance = nullptr;
    engine::Text* _loadingMsg = nullptr;
    engine::Image* _coverImage = nullptr;
    std::array<std::string, 4> _msgs;
    int _index = 0;
};
