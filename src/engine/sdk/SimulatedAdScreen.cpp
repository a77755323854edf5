/*
 * Draws the state of the current SimulatedAdMediation: a cover for the full-screen advert and a
 * strip for the banner, both built when first needed and then switched on and off. `lateUpdate`
 * pulls the state each frame, and the buttons send `click` and `close` back to the simulation. No
 * advert state is kept here, so a newly installed simulation is picked up without rebinding.
 */
#include "engine/sdk/SimulatedAdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/SimulatedAdMediation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

const Color coverColor(0.07f, 0.08f, 0.16f, 0.96f);
const Color cardColor(0.98f, 0.97f, 1.0f, 1.0f);
const Color inkColor(0.12f, 0.13f, 0.25f, 1.0f);
const Color accentColor(0.99f, 0.55f, 0.24f, 1.0f);
const Color bannerColor(0.22f, 0.47f, 0.93f, 1.0f);

std::string countdownText(const SimulatedAdMediation::Showing& ad) {
    // Rounded up, so 4.2 seconds reads as 5 and the last second reads as 1 until the time is up.
    const int left = static_cast<int>(std::ceil(ad.secondsLeft));
    if (ad.kind == AdKind::Rewarded)
        return ad.rewardGranted || left <= 0 ? std::string("Reward granted") : fmt::format("Reward in {} s", left);
    return left > 0 ? fmt::format("Ad · {} s", left) : std::string("Ad finished");
}

// An unchecked cast: pass only elements whose transform is a RectTransform.
RectTransform& rectOf(Component& element) { return static_cast<RectTransform&>(element.transform()); }

} // namespace

SimulatedAdScreen& SimulatedAdScreen::add() {
    // Looked up by name, so a repeated `add` returns the existing screen and does not stack a
    // second canvas.
    if (GameObject* found = GameObject::find(objectName))
        if (auto* screen = found->getComponent<SimulatedAdScreen>()) return *screen;
    RectTransform& root = UiKit::canvas(objectName, sortingOrder);
    // Adverts can span a scene change, so the canvas must outlive the scene it was made in.
    GameObject::dontDestroyOnLoad(root.gameObject());
    return root.gameObject().addComponent<SimulatedAdScreen>();
}

void SimulatedAdScreen::lateUpdate() {
    SimulatedAdMediation* ads = SimulatedAdMediation::current();
    // Points into the simulation's own optional, so it must not be kept beyond this call.
    const auto* showing = ads && ads->showing() ? &*ads->showing() : nullptr;
    const bool bannerShown = ads && ads->anyBannerVisible();
    // The banner is built first whatever comes first, so a full-screen advert is drawn over it.
    if ((showing || bannerShown) && !banner_) buildBanner();
    if (showing && !cover_) buildCover();
    if (cover_) {
        // Compared first, so `setActive` runs only on a change.
        if (cover_->activeSelf() != (showing != nullptr)) cover_->setActive(showing != nullptr);
        if (showing) {
            // One cover serves both kinds of advert, so the title is set again while showing.
            title_->setText(showing->kind == AdKind::Rewarded ? "Rewarded advert" : "Advert");
            countdown_->setText(countdownText(*showing));
        }
    }
    // This also hides, in the same call, a banner that was built only to get its place in the
    // drawing order.
    if (banner_ && banner_->activeSelf() != bannerShown) banner_->setActive(bannerShown);
}

void SimulatedAdScreen::buildCover() {
    RectTransform& cover = RectTransform::create("Cover", &transform());
    cover.stretchToParent();
    auto& shade = cover.gameObject().addComponent<Image>();
    shade.setColor(coverColor); // a raycast target: it takes every touch

    Image& card = UiKit::panel(cover, "Card", {860.0f, 1100.0f}, cardColor, 48, true);
    title_ = &UiKit::label(card.transform(), "Advert", 84.0f, inkColor, {760.0f, 140.0f}, true);
    title_->rectTransform().setAnchoredPosition({0.0f, 380.0f});
    Text& body = UiKit::label(card.transform(), "A simulated advert of the desktop build", 46.0f, inkColor, {720.0f, 260.0f});
    body.setWrap(true);
    body.rectTransform().setAnchoredPosition({0.0f, 120.0f});
    countdown_ = &UiKit::label(card.transform(), "", 58.0f, accentColor, {720.0f, 100.0f}, true);
    countdown_->rectTransform().setAnchoredPosition({0.0f, -120.0f});
    Button& learnMore = UiKit::button(card.transform(), "LearnMore", "Learn more", {520.0f, 140.0f}, accentColor);
    rectOf(learnMore).setAnchoredPosition({0.0f, -360.0f});
    // Captures nothing and asks for the simulation at the click, since the one present at building
    // time may have been replaced.
    learnMore.onClick().addListener([] {
        if (auto* ads = SimulatedAdMediation::current()) ads->click();
    });

    // A child of the cover and not of the card, so the anchors below refer to the cover's top
    // right corner.
    closeButton_ = &UiKit::button(cover, "Close", "Close", {300.0f, 120.0f}, UiKit::shade(cardColor, 0.1f), inkColor);
    RectTransform& closeRect = rectOf(*closeButton_);
    closeRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect.setAnchoredPosition({-200.0f, -130.0f});
    closeButton_->onClick().addListener([] {
        if (auto* ads = SimulatedAdMediation::current()) ads->close();
    });
    // Doubles as the mark that the cover is built; `lateUpdate` uses `title_` and `countdown_`
    // only when it is set.
    cover_ = &cover.gameObject();
}

void SimulatedAdScreen::buildBanner() {
    // A 320 × 50 banner at the reference resolution's scale, its lower edge on the screen's.
    constexpr glm::vec2 size(960.0f, 150.0f);
    Image& strip = UiKit::panel(transform(), "Banner", size, bannerColor, 18);
    auto& rect = strip.rectTransform();
    rect.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Raises the centre by half the height, 75, which puts the lower edge at 0.
    rect.setAnchoredPosition({0.0f, size.y * 0.5f});
    UiKit::label(strip.transform(), "Simulated banner", 52.0f, Color::white(), {900.0f, 120.0f}, true);
    banner_ = &strip.gameObject();
}

} // namespace engine
