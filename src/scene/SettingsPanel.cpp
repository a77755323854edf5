/*
 * Builds the settings sheet with its switches, social links and credits button, and wires them to
 * the components that act on them. ShowSetting sits on the canvas and drives the dim, the sheet
 * and the touch cover, while its show and close hooks switch the whole panel's root on and off.
 * The root begins active with the sheet folded to zero height, and a helper component switches it
 * off in its first update.
 */
#include "scene/SettingsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiKit.h"
#include "scene/UiPalette.h"
#include "settings/CreditPanel.h"
#include "settings/LinkToSocial.h"
#include "settings/ShowCredit.h"
#include "settings/ShowSetting.h"
#include "settings/ToggleSound.h"
#include "settings/ToggleVibration.h"

using namespace engine;
using namespace palette;

namespace {

constexpr Color ACCENT{0.36f, 0.42f, 0.98f, 1.0f};

// The switches read the stored choices before their first frame, so the sheet stays up (folded
// flat, so unseen) for the scene's first frame: a player who muted the game is never greeted
// with sound.
class FoldAwayAfterFirstFrame : public Component {
protected:
    // Switching off the root stops its children too, which is why this waits for an update rather
    // than happening in build.
    void update() override {
        gameObject().setActive(false);
        setEnabled(false); // once: the sheet opens again later
    }
};

// One line of the sheet: a caption on the left and a switch on the right.
Toggle& switchRow(RectTransform& paper, const char* caption, float y) {
    // The caption doubles as the name given to the switch.
    Text& label = UiKit::label(paper, caption, 54.0f, INK, {440.0f, 90.0f}, true, TextAnchor::MiddleLeft);
    label.rectTransform().setAnchoredPosition({-130.0f, y});
    Toggle& toggle = UiKit::toggleSwitch(paper, caption, GREEN, OFF);
    toggle.transform().setLocalPosition({230.0f, y, 0.0f});
    return toggle;
}

// The credits card, made each time it is opened; its close button destroys it.
GameObject& creditsCard(Transform& parent) {
    Image& card = UiKit::panel(parent, "Credits", {760.0f, 820.0f}, Color::white(), 56, true);
    // The close button's handler holds this component by reference; that works because the button
    // is a child of the card.
    auto& credits = card.gameObject().addComponent<CreditPanel>();
    UiKit::label(card.transform(), "Credits", 68.0f, INK, {600.0f, 100.0f}, true).rectTransform().setAnchoredPosition({0.0f, 310.0f});
    const char* lines[] = {"Game design and code", "The Pourtide team", "Fluid, sound and pictures", "Made in code, by us",
                           "Thanks for playing!"};
    // Lines step down by 80 from 190, so the fifth sits at -130, clear of the close button at
    // -310. A longer list needs that gap checked again.
    float y = 190.0f;
    for (const char* line : lines) {
        UiKit::label(card.transform(), line, 44.0f, SOFT_INK, {680.0f, 70.0f}).rectTransform().setAnchoredPosition({0.0f, y});
        y -= 80.0f;
    }
    Button& close = UiKit::button(card.transform(), "CloseCredits", "Close", {360.0f, 120.0f}, ACCENT);
    close.transform().setLocalPosition({0.0f, -310.0f, 0.0f});
    close.onClick().bind([&credits] { credits.destroyCredit(); });
    return card.gameObject();
}

} // namespace

SettingsPanel SettingsPanel::build(Transform& canvas) {
    SettingsPanel settings;
    auto& root = RectTransform::create("SettingsPanel", &canvas);
    root.stretchToParent();
    settings.root = &root;

    // Starts fully transparent; it is handed to ShowSetting below together with the sheet and the
    // cover.
    Image& bg = UiKit::panel(root, "Dim", {0.0f, 0.0f}, Color(0.0f, 0.0f, 0.0f, 0.0f), 0);
    bg.rectTransform().stretchToParent();
    Image& paper = UiKit::panel(root, "Paper", {860.0f, 1180.0f}, Color::white(), 64, true);
    RectTransform& sheet = paper.rectTransform();
    UiKit::label(sheet, "Settings", 80.0f, INK, {700.0f, 110.0f}, true).rectTransform().setAnchoredPosition({0.0f, 470.0f});

    Toggle& sound = switchRow(sheet, "Sound", 300.0f);
    // The flag component lives on the switch's own object, so the reference its handler captures
    // lasts as long as the switch. The vibration row follows the same pattern.
    auto& soundFlag = sound.gameObject().addComponent<ToggleSound>();
    sound.onValueChanged().bind([&soundFlag](bool on) { soundFlag.toggleSound(on); });
    Toggle& vibration = switchRow(sheet, "Vibration", 160.0f);
    auto& vibrationFlag = vibration.gameObject().addComponent<ToggleVibration>();
    vibration.onValueChanged().bind([&vibrationFlag](bool on) { vibrationFlag.toggleVibration(on); });

    UiKit::label(sheet, "Follow us", 44.0f, SOFT_INK, {600.0f, 70.0f}).rectTransform().setAnchoredPosition({0.0f, 30.0f});
    const struct { const char* name; LinkToSocial::SOCIAL_TYPE type; Color color; } socials[] = {
        {"YouTube", LinkToSocial::SOCIAL_TYPE::YOUTUBE, {0.93f, 0.20f, 0.20f, 1.0f}},
        {"Facebook", LinkToSocial::SOCIAL_TYPE::FACEBOOK, {0.24f, 0.42f, 0.85f, 1.0f}},
        {"Instagram", LinkToSocial::SOCIAL_TYPE::INSTAGRAM, {0.85f, 0.30f, 0.62f, 1.0f}},
        {"Twitter", LinkToSocial::SOCIAL_TYPE::TWITTER, {0.20f, 0.66f, 0.95f, 1.0f}},
    };
    // The count must match the `socials` table above.
    for (int i = 0; i < 4; ++i) {
        Button& link = UiKit::button(sheet, socials[i].name, socials[i].name, {340.0f, 110.0f}, socials[i].color);
        // Two columns, filled row by row: the integer division i / 2 picks the row, so i = 2 lands
        // at (-180, -210) and i = 3 at (180, -210).
        link.transform().setLocalPosition({(i % 2 == 0 ? -180.0f : 180.0f), -80.0f - 130.0f * static_cast<float>(i / 2), 0.0f});
        link.gameObject().addComponent<LinkToSocial>().socialType = socials[i].type;
    }

    Button& creditsButton = UiKit::button(sheet, "CreditsButton", "Credits", {340.0f, 110.0f}, Color(0.55f, 0.56f, 0.66f, 1.0f));
    creditsButton.transform().setLocalPosition({-180.0f, -440.0f, 0.0f});
    // ShowCredit is given a factory rather than a finished card, because closing the card destroys
    // it. The card is parented to the root, not to the sheet, so the sheet's folding scale does
    // not squash it.
    auto& showCredit = creditsButton.gameObject().addComponent<ShowCredit>([&root]() -> GameObject& { return creditsCard(root); });
    creditsButton.onClick().bind([&showCredit] { showCredit.showCredit(); });
    Button& close = UiKit::button(sheet, "CloseSettings", "Done", {340.0f, 110.0f}, ACCENT);
    close.transform().setLocalPosition({180.0f, -440.0f, 0.0f});

    // Takes every touch while the sheet unfolds or folds; ShowSetting lets go of it once open.
    Image& cover = UiKit::panel(root, "Cover", {0.0f, 0.0f}, Color(0.0f, 0.0f, 0.0f, 0.0f), 0);
    cover.rectTransform().stretchToParent();

    // Put on the canvas object rather than under the root: the root is switched off while the
    // sheet is closed, and the component that reopens it must stay active.
    auto& panel = canvas.gameObject().addComponent<ShowSetting>(&bg, &sheet, &cover);
    settings.panel = &panel;
    // The cover is armed before the root goes active, so the sheet is not touchable in between.
    panel._onShow.bind([&root, &cover] {
        cover.setRaycastTarget(true);
        root.gameObject().setActive(true);
    });
    // The root goes off only through this hook; the Done button just asks the panel to close.
    panel._onClose.bind([&root] { root.gameObject().setActive(false); });
    close.onClick().bind([&panel] { panel.closeSetting(); });
    // Folded in height only, matching the state in which the sheet waits out the first frame with
    // its root active.
    sheet.setLocalScale({1.0f, 0.0f, 1.0f});
    // Off until a show arms it, so that the invisible cover takes no touches during that first
    // frame.
    cover.setRaycastTarget(false);
    root.gameObject().addComponent<FoldAwayAfterFirstFrame>();
    return settings;
}
