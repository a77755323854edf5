#pragma once
// SettingsPanel — the settings sheet as the title screen holds it: the dimmed background, the
// paper with the sound and vibration switches, the studio's four social links, the credits and
// the close button, and the cover that takes touches while the sheet moves.
//
//   SettingsPanel settings = SettingsPanel::build(canvas);
//   openButton.onClick().bind([&] { settings.panel->showSetting(); });
namespace engine {
class RectTransform;
class Transform;
} // namespace engine
class ShowSetting;

struct SettingsPanel {
    engine::RectTransform* root = nullptr; // active while the sheet is open or moving
    ShowSetting* panel = nullptr;

    // Builds the sheet under `canvas` (a full-screen root canvas), closed.
    static SettingsPanel build(engine::Transform& canvas);
};
