#include "scene/PourHud.h"

#include "core/OnGameStateChange.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"
#include "painting/ColorFill.h"
#include "painting/ColorFillUIManager.h"
#include "painting/ColorList.h"
#include "painting/ColorListManager.h"
#include "painting/ColorListUI.h"
#include "painting/ColorListUIManager.h"
#include "painting/ColorRatioUI.h"
#include "painting/ColorRatioUIManager.h"
#include "scene/UiPalette.h"
#include "screens/ContrastRim.h"
#include "screens/TopPanelTweener.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using namespace palette;

namespace {

constexpr Color CARD{1.0f, 1.0f, 1.0f, 0.96f};
constexpr Color CHECK{0.16f, 0.68f, 0.42f, 1.0f};

constexpr float kBarWidth = 900.0f;
constexpr float kBarHeight = 96.0f;
constexpr float kInnerHeight = kBarHeight - 2.0f * ColorRatioUI::END_MARGIN; // 60: the coloured band
constexpr float kInnerWidth = kBarWidth - 2.0f * ColorRatioUI::END_MARGIN;

RectTransform& leftAnchored(RectTransform& rt) {
    rt.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt.setPivot({0.0f, 0.5f});
    return rt;
}

Image& plainImage(RectTransform& rt, const Color& color) {
    auto& image = rt.gameObject().addComponent<Image>();
    image.setColor(color);
    image.setRaycastTarget(false);
    return image;
}

Image& circle(Transform& parent, const char* name, float diameter, const Color& color) {
    Image& image = UiKit::panel(parent, name, {diameter, diameter}, color, static_cast<int>(diameter * 0.5f));
    image.setRaycastTarget(false);
    return image;
}

// A bar's rounded track and, over its coloured band, the track-coloured corners that round the
// band's ends (the band's pieces are square; this keeps them so and needs no stencil).
Image& barTrack(Transform& parent, const char* name) {
    Image& track = UiKit::panel(parent, name, {kBarWidth, kBarHeight}, TRACK, static_cast<int>(kBarHeight * 0.5f));
    track.setRaycastTarget(false);
    return track;
}

void roundBandEnds(Image& track) {
    // A soft light on the band's upper half: it reads as liquid in a tube rather than flat paint.
    RectTransform& sheenRt = RectTransform::create("Sheen", &track.transform());
    sheenRt.setSizeDelta({kInnerWidth, kInnerHeight * 0.45f});
    sheenRt.setAnchoredPosition({0.0f, kInnerHeight * 0.22f});
    plainImage(sheenRt, Color(1.0f, 1.0f, 1.0f, 0.28f)).setSprite(UiSprites::verticalFade());

    // A little larger than the band, so that no half-covered edge texel of a piece peeks out.
    RectTransform& rt = RectTransform::create("BandCorners", &track.transform());
    rt.setSizeDelta({kInnerWidth + 4.0f, kInnerHeight + 4.0f});
    Image& corners = plainImage(rt, TRACK);
    corners.setSprite(UiSprites::roundedCutout(static_cast<int>(kInnerHeight * 0.5f)));
    corners.setType(Image::Type::Sliced);
}

ColorFillUIManager& buildColorFillBar(Transform& parent) {
    Image& track = barTrack(parent, "ColorFillTrack");
    // The segments are laid out over the bar's whole width, as the target-ratio bar's cells are,
    // so the two bars' colour boundaries line up; the band shows them inside the end margins.
    RectTransform& band = RectTransform::create("ColorFillBar", &track.transform());
    band.setSizeDelta({kInnerWidth, kInnerHeight});
    band.setClipsChildren(true);
    RectTransform& mask = RectTransform::create("RootMask", &band);
    mask.setSizeDelta({kBarWidth, ColorFill::SEGMENT_HEIGHT});
    // Segments are SEGMENT_HEIGHT tall in the bar's units; the band is drawn thinner.
    mask.setLocalScale({1.0f, kInnerHeight / ColorFill::SEGMENT_HEIGHT, 1.0f});
    roundBandEnds(track);
    return band.gameObject().addComponent<ColorFillUIManager>([](Transform* under) -> GameObject& {
        RectTransform& rt = leftAnchored(RectTransform::create("ColorFill", under));
        Image& image = plainImage(rt, Color::white());
        // Drawn squashed to the band's height: 3 units across it, 5 along.
        ContrastRim::add(image, 5.0f, 0);
        return rt.gameObject().addComponent<ColorFill>(rt, image).gameObject();
    });
}

ColorRatioUI& ratioPiece(Transform* parent, ColorRatioBarType type) {
    RectTransform& rt = leftAnchored(RectTransform::create("ColorRatio", parent));
    rt.setSizeDelta({0.0f, kInnerHeight});
    Image& image = plainImage(rt, Color::white());
    ContrastRim::add(image, 3.0f, 0);
    return rt.gameObject().addComponent<ColorRatioUI>(rt, image, type);
}

ColorRatioUIManager& buildColorRatioBar(Transform& parent) {
    Image& track = barTrack(parent, "ColorRatioBar");
    // The pieces have their own parent so that those made later still draw under the corners.
    RectTransform& pieces = RectTransform::create("Pieces", &track.transform());
    pieces.stretchToParent();
    ColorRatioUI& left = ratioPiece(&pieces, ColorRatioBarType::LEFT);
    ColorRatioUI& right = ratioPiece(&pieces, ColorRatioBarType::RIGHT);
    roundBandEnds(track);
    return pieces.gameObject().addComponent<ColorRatioUIManager>(
        [](Transform* under) -> GameObject& { return ratioPiece(under, ColorRatioBarType::MIDDLE).gameObject(); },
        std::vector<ColorRatioUI*>{&left, &right});
}

// A check mark of two rounded strokes, `size` across.
RectTransform& checkMark(Transform& parent, float size, const Color& color) {
    RectTransform& mark = RectTransform::create("Checkmark", &parent);
    mark.setSizeDelta({size, size});
    const float thick = size * 0.16f;
    auto stroke = [&](const char* name, glm::vec2 from, glm::vec2 to) {
        const glm::vec2 d = (to - from) * size;
        Image& s = UiKit::panel(mark, name, {glm::length(d) + thick, thick}, color, static_cast<int>(thick * 0.5f));
        s.setRaycastTarget(false);
        s.rectTransform().setAnchoredPosition((from + to) * 0.5f * size);
        s.transform().setLocalEulerAngles({0.0f, 0.0f, glm::degrees(std::atan2(d.y, d.x))});
    };
    stroke("Short", {-0.28f, 0.02f}, {-0.08f, -0.20f});
    stroke("Long", {-0.08f, -0.20f}, {0.30f, 0.22f});
    return mark;
}

ColorListUIManager& buildTurnList(Transform& parent) {
    constexpr float kItem = 112.0f;
    RectTransform& row = RectTransform::create("TurnList", &parent);
    row.setSizeDelta({900.0f, 150.0f});
    row.gameObject().addComponent<RowLayout>(34.0f);
    return row.gameObject().addComponent<ColorListUIManager>([](Transform* under) -> GameObject& {
        RectTransform& item = RectTransform::create("Turn", under);
        item.setSizeDelta({kItem, kItem});
        Image& ring = circle(item, "Selection", kItem + 34.0f, Color::white());
        ring.addUnderlay({UiSprites::softShadow(static_cast<int>(kItem * 0.5f) + 17, 20), Color(0.05f, 0.05f, 0.2f, 0.3f),
                          {0.0f, -6.0f}, 20.0f});
        ring.gameObject().setActive(false);
        Image& swatch = circle(item, "Color", kItem, Color::white());
        swatch.addUnderlay({nullptr, Color(1.0f, 1.0f, 1.0f, 0.9f), {0.0f, 0.0f}, 5.0f});
        ContrastRim::add(swatch, 5.0f, static_cast<int>(kItem * 0.5f));
        Image& cover = circle(item, "Cover", kItem, Color(1.0f, 1.0f, 1.0f, 0.62f));
        RectTransform& check = checkMark(item, kItem * 0.8f, CHECK);
        return item.gameObject()
            .addComponent<ColorListUI>(swatch, ring.gameObject(), cover, check, EaseCurve{})
            .gameObject();
    });
}

} // namespace

ColorListManager& buildOrderSwatches(Transform& parent, float swatchSize, float alignment) {
    RectTransform& row = RectTransform::create("OrderSwatches", &parent);
    row.setSizeDelta({600.0f, swatchSize});
    row.gameObject().addComponent<RowLayout>(swatchSize * 0.3f, alignment);
    return row.gameObject().addComponent<ColorListManager>([swatchSize](Transform* under) -> GameObject& {
        Image& swatch = circle(*under, "Swatch", swatchSize, Color::white());
        swatch.addUnderlay({UiSprites::softShadow(static_cast<int>(swatchSize * 0.5f), 12), Color(0.05f, 0.05f, 0.2f, 0.25f),
                            {0.0f, -4.0f}, 12.0f});
        swatch.addUnderlay({nullptr, Color::white(), {0.0f, 0.0f}, swatchSize * 0.08f});
        ContrastRim::add(swatch, std::max(3.0f, swatchSize * 0.06f), static_cast<int>(swatchSize * 0.5f));
        return swatch.gameObject().addComponent<ColorList>(swatch).gameObject();
    });
}

void PourHud::setupForStage() const {
    colorRatio->setupRatios();
    swatches->setupColorList();
    turnList->setupColorList();
}

PourHud buildPourHud(RectTransform& canvas) {
    PourHud hud;
    hud.root = &RectTransform::create("PourHud", &canvas);
    hud.root->stretchToParent();
    // Its own canvas hides it without deactivating it, so that every piece has had its first
    // frame (and taken its width) before a stage is set up on it.
    hud.root->gameObject().addComponent<Canvas>();

    Image& card = UiKit::panel(*hud.root, "OrderCard", {980.0f, 390.0f}, CARD, 48, true);
    card.setRaycastTarget(false);
    card.rectTransform().setAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    card.rectTransform().setPivot({0.5f, 1.0f});
    card.rectTransform().setAnchoredPosition({0.0f, -56.0f});
    auto caption = [&](const char* text, float y) {
        Text& t = UiKit::label(card.transform(), text, 38.0f, SOFT_INK, {kBarWidth, 56.0f}, true, TextAnchor::MiddleLeft);
        t.rectTransform().setAnchoredPosition({0.0f, y});
    };
    caption("ORDER", 146.0f);
    hud.swatches = &buildOrderSwatches(card.transform(), 46.0f, 1.0f);
    // Against the bars' right end, across from the caption.
    static_cast<RectTransform&>(hud.swatches->transform()).setAnchoredPosition({kBarWidth * 0.5f - 300.0f - 6.0f, 146.0f});
    hud.colorRatio = &buildColorRatioBar(card.transform());
    static_cast<RectTransform&>(*hud.colorRatio->transform().parent()).setAnchoredPosition({0.0f, 62.0f});
    caption("YOUR POUR", -42.0f);
    hud.colorFill = &buildColorFillBar(card.transform());
    static_cast<RectTransform&>(*hud.colorFill->transform().parent()).setAnchoredPosition({0.0f, -120.0f});

    RectTransform& turns = RectTransform::create("TurnDock", hud.root);
    turns.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    turns.setSizeDelta({980.0f, 190.0f});
    turns.setAnchoredPosition({0.0f, 330.0f});
    hud.turnList = &buildTurnList(turns);

    // Hidden above the top and below the foot; shown until a stage's order hides them.
    hud.orderCard = &card.gameObject().addComponent<TopPanelTweener>(glm::vec3(0.0f, 420.0f, 0.0f));
    hud.orderCard->showInstantly();
    hud.turnDock = &turns.gameObject().addComponent<TopPanelTweener>(glm::vec3(0.0f, -300.0f, 0.0f));
    hud.turnDock->showInstantly();
    return hud;
}

void bindPourHudToGameState(const PourHud& hud) {
    auto& hooks = GameObject::create("PourHudStateHooks");
    auto bind = [&hooks](GameState state, std::function<void()> onMatch) {
        auto& hook = hooks.addComponent<OnGameStateChange>();
        hook._gameState = state;
        hook._onGameStateMatch.bind(std::move(onMatch));
    };
    Canvas* canvas = hud.root->gameObject().getComponent<Canvas>();
    bind(GameState::TITLE, [canvas] { canvas->setEnabled(false); });
    bind(GameState::ORDER, [canvas, hud] {
        canvas->setEnabled(true);
        hud.setupForStage();
        // The phone covers the screen: the card and the dock would peek out around it.
        hud.orderCard->hideInstantly();
        hud.turnDock->hideInstantly();
    });
    bind(GameState::INGAME, [hud] {
        hud.colorFill->startCalculatingWidth();
        hud.orderCard->showTweener();
        hud.turnDock->showTweener();
    });
    bind(GameState::RESULTS, [canvas] { canvas->setEnabled(false); });
}
