#pragma once
// TitleScreen — what the player sees on entering TITLE: the game's name, the stage, the wallet,
// "Tap to start", the settings and tank shop buttons and the cross-promotion film.
//
//   TitleScreen title = TitleScreen::build(canvas);
//
// `build` wires what an editor would: entering TITLE shows the screen and arms the tap, leaving it
// disarms the tap and hides it; a tap on the tank (not on a button) changes the state to ORDER.
namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class TapToStart;

struct TitleScreen {
    engine::RectTransform* root = nullptr;
    TapToStart* tap = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Text* wallet = nullptr; // the amount

    // Builds the screen under `canvas` (a full-screen root canvas); the settings and shop buttons
    // open whatever the scene binds to them.
    static TitleScreen build(engine::Transform& canvas);
};
