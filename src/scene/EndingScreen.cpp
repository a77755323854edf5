/*
 * Puts the prompt on the ending canvas, hides the lootbox canvas if there is one, and passes the
 * parts on to the component that the returned struct points to.
 */
#include "scene/EndingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

using namespace engine;

EndingScreen EndingScreen::build(EndingScreenParts parts) {
    RectTransform& ending = *parts.endingCanvas;
    Text& text = UiKit::label(ending, "Tap to continue", 64.0f, Color::white(), {900.0f, 100.0f}, true);
    text.setShadow(Color(0.08f, 0.08f, 0.25f, 0.45f), {0.0f, -5.0f});
    text.setRaycastTarget(false);
    text.rectTransform().setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    text.rectTransform().setAnchoredPosition({0.0f, 290.0f}); // between the showcase and the results card
    if (parts.lootboxCanvas) parts.lootboxCanvas->gameObject().setActive(false);
    EndingScreen out;
    // Moves parts away, so both canvases have to be read before this line.
    out.prompt = &text.gameObject().addComponent<TapToContinueOnEnding>(std::move(parts));
    return out;
}
