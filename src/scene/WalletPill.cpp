#include "scene/WalletPill.h"

#include "economy/CoinAmtSetter.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "scene/ResultPictures.h"
#include "scene/UiPalette.h"

using namespace engine;

namespace {

// Shares of the pill's height: the coin sits in the round left end; the amount takes the rest
// less a margin at the right end, where the rounding would crowd a full-size digit.
constexpr float COIN = 0.78f;
constexpr float LETTERS = 0.5f;
constexpr float RIGHT_MARGIN = 0.3f;

} // namespace

WalletPill WalletPill::build(Transform& parent, glm::vec2 size, const Color& color, bool shadow) {
    const float h = size.y;
    Image& pill = UiKit::panel(parent, "Wallet", size, color, static_cast<int>(h * 0.5f), shadow);
    RectTransform& rt = pill.rectTransform();
    RectTransform& coin = UiKit::picture(rt, "WalletCoin", ResultPictures::coin(), glm::vec2(h * COIN)).rectTransform();
    coin.setAnchoredPosition({(h - size.x) * 0.5f, 0.0f});
    const float left = -size.x * 0.5f + h, right = size.x * 0.5f - h * RIGHT_MARGIN;
    Text& amount = UiKit::label(rt, "0", h * LETTERS, palette::INK, {right - left, h * 0.82f}, true, TextAnchor::MiddleLeft);
    amount.rectTransform().setAnchoredPosition({(left + right) * 0.5f, 0.0f});
    amount.setShrinkToFit(true);
    amount.gameObject().addComponent<CoinAmtSetter>()._isTweened = true;
    return {&pill, &coin, &amount};
}
