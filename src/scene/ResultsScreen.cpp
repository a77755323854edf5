#include "scene/ResultsScreen.h"

#include "economy/CoinAmtSetter.h"
#include "economy/CoinEarned.h"
#include "economy/CoinEarnedSFX.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/UiParticleRenderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"
#include "painting/ColorChecker.h"
#include "painting/ColorCheckerManager.h"
#include "painting/Evaluation.h"
#include "painting/FillChecker.h"
#include "painting/Star.h"
#include "painting/StarsManager.h"
#include "scene/ResultPictures.h"
#include "scene/UiPalette.h"
#include "scene/WalletPill.h"
#include "screens/ContrastRim.h"

#include <algorithm>

using namespace engine;
using namespace palette;

namespace {

constexpr Color SHADOW{0.15f, 0.10f, 0.35f, 0.22f};

constexpr float CARD_WIDTH = 980.0f;
constexpr float SWATCH = 150.0f;
// The card stands clear of a banner advert (50 dp, 150 units) at the screen's foot, which would
// hide the reward; it is short enough to leave the showcased object above it in view.
constexpr float BANNER_HEIGHT = 150.0f;
constexpr float CARD_HEIGHT = 680.0f;
constexpr float REWARD_Y = -284.0f;

// The wallet at the top left.
WalletPill walletPill(RectTransform& root) {
    const WalletPill wallet = WalletPill::build(root, {340.0f, 112.0f}, Color(1.0f, 1.0f, 1.0f, 0.94f), true);
    wallet.pill->setRaycastTarget(false);
    RectTransform& rt = wallet.pill->rectTransform();
    rt.setAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt.setAnchoredPosition({60.0f + 170.0f, -60.0f - 56.0f});
    return wallet;
}

// One star: the unlit star on its own object (with the star's sound) and the lit one laid over it.
Star& star(RectTransform& row, int index, float size, glm::vec2 at, float tilt) {
    const std::string name = "Star" + std::to_string(index);
    auto& slot = RectTransform::create(name + "Slot", &row);
    slot.setSizeDelta({size, size});
    slot.setAnchoredPosition(at);
    slot.setLocalEulerAngles({0.0f, 0.0f, tilt});
    Image& unlit = UiKit::picture(slot, name.c_str(), UiSprites::star(256), {size, size}, Color(1.0f, 1.0f, 1.0f, 0.45f));
    unlit.addUnderlay({nullptr, SHADOW, {0.0f, -10.0f}, 0.0f});
    auto& sound = unlit.gameObject().addComponent<AudioSource>();
    sound.setClip(SoundBank::clip("Star"));
    Image& lit = UiKit::picture(slot, (name + "On").c_str(), UiSprites::star(256), {size, size}, GOLD);
    lit.addUnderlay({nullptr, Color(0.88f, 0.52f, 0.08f, 1.0f), {0.0f, -12.0f}, 0.0f});
    lit.setEnabled(false);
    Star& s = unlit.gameObject().addComponent<Star>();
    s._onImage = &lit;
    return s;
}

StarsManager& starRow(RectTransform& root) {
    auto& row = RectTransform::create("Stars", &root);
    row.setSizeDelta({900.0f, 320.0f});
    row.setAnchoredPosition({0.0f, 555.0f}); // over the showcased object, clear of its top
    auto& manager = row.gameObject().addComponent<StarsManager>();
    manager._stars = {&star(row, 0, 210.0f, {-250.0f, -25.0f}, 14.0f), &star(row, 1, 260.0f, {0.0f, 15.0f}, 0.0f),
                      &star(row, 2, 210.0f, {250.0f, -25.0f}, -14.0f)};
    return manager;
}

Text& caption(Transform& parent, const char* text, float y) {
    Text& t = UiKit::label(parent, text, 46.0f, SOFT_INK, {CARD_WIDTH - 140.0f, 64.0f}, true, TextAnchor::MiddleLeft);
    t.rectTransform().setAnchoredPosition({0.0f, y});
    return t;
}

constexpr float TRACK_WIDTH = FillChecker::BAR_MIN_WIDTH + FillChecker::BAR_END_CAP + FillChecker::BAR_SPAN;
constexpr Color FILL_LIP{0.12f, 0.58f, 0.34f, 1.0f};
constexpr float LIP_DROP = 10.0f;

// FillChecker sizes its bar for ends of a fixed width (60 units at 0 %); drawn at that width, a
// low share reads as more than it is, and a bar whose ends are half its height round turns into
// an oval blob. So the bar it sizes stays unseen and the fill shown is the full-length pill cut
// at the share that bar stands for. The percentage is written twice, dark over the track and
// white over the fill, cut at the same edge, so no letter sits half on a colour it cannot be read on.
class FillBarLook : public Component {
public:
    FillBarLook(const RectTransform& bar, RectTransform& shown, const Text& onTrack, Text& onFill)
        : bar_(bar), shown_(shown), onTrack_(onTrack), onFill_(onFill) {}

protected:
    void lateUpdate() override {
        const float grown = bar_.sizeDelta().x - FillChecker::BAR_MIN_WIDTH - FillChecker::BAR_END_CAP;
        const float width = std::clamp(grown / FillChecker::BAR_SPAN, 0.0f, 1.0f) * TRACK_WIDTH;
        if (width != shown_.sizeDelta().x) shown_.setSizeDelta({width, shown_.sizeDelta().y});
        onFill_.setText(onTrack_.text());
    }

private:
    const RectTransform& bar_;
    RectTransform& shown_;
    const Text& onTrack_;
    Text& onFill_;
};

// Anchored at the left end of `parent`, growing rightwards.
RectTransform& fromLeftEnd(RectTransform& rt) {
    rt.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt.setPivot({0.0f, 0.5f});
    rt.setAnchoredPosition({0.0f, 0.0f});
    return rt;
}

Text& percentLabel(Transform& parent, const Color& color, const Color& shadow) {
    Text& percent = UiKit::label(parent, "", 92.0f, color, {800.0f, FillChecker::BAR_HEIGHT}, true);
    percent.setShadow(shadow, {0.0f, -5.0f});
    return percent;
}

// The fill-percentage bar: a pill track, the fill growing from its left end, the percentage on it.
FillChecker& fillBar(Transform& card, float y, RectTransform*& shownFill) {
    Image& track = UiKit::panel(card, "FillTrack", {TRACK_WIDTH, FillChecker::BAR_HEIGHT}, TRACK, 96);
    track.setRaycastTarget(false);
    RectTransform& trackRt = track.rectTransform();
    trackRt.setAnchoredPosition({0.0f, y});
    RectTransform& bar = fromLeftEnd(RectTransform::create("FillBar", &trackRt));
    Text& onTrack = percentLabel(trackRt, INK, Color(1.0f, 1.0f, 1.0f, 0.7f));

    // Tall enough for the lip under the fill; as wide as the share shown.
    RectTransform& shown = fromLeftEnd(RectTransform::create("FillShown", &trackRt));
    shown.setSizeDelta({0.0f, FillChecker::BAR_HEIGHT + 2.0f * LIP_DROP});
    shown.setClipsChildren(true);
    Image& fill = UiKit::panel(shown, "Fill", {TRACK_WIDTH, FillChecker::BAR_HEIGHT}, GREEN, 96);
    fill.setRaycastTarget(false);
    fill.addUnderlay({nullptr, FILL_LIP, {0.0f, -LIP_DROP}, 0.0f});
    fromLeftEnd(fill.rectTransform());
    Text& onFill = percentLabel(shown, Color::white(), FILL_LIP);
    RectTransform& onFillRt = onFill.rectTransform();
    onFillRt.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    onFillRt.setAnchoredPosition({TRACK_WIDTH * 0.5f, 0.0f}); // over the track's centre, as the dark one

    auto& checker = track.gameObject().addComponent<FillChecker>();
    checker._rt = &bar;
    checker._fillText = &onTrack;
    track.gameObject().addComponent<FillBarLook>(bar, shown, onTrack, onFill);
    shownFill = &shown;
    return checker;
}

// One colour swatch: a ringed disc of the colour and a green badge with a check at its corner.
GameObject& colorCheckerTemplate(Transform* parent) {
    auto& swatch = RectTransform::create("ColorChecker", parent);
    swatch.setSizeDelta({SWATCH, SWATCH});
    Image& ring = UiKit::panel(swatch, "Ring", {SWATCH, SWATCH}, Color::white(), static_cast<int>(SWATCH / 2));
    ring.setRaycastTarget(false);
    ring.addUnderlay({nullptr, SHADOW, {0.0f, -8.0f}, 2.0f});
    Image& colour = UiKit::panel(ring.transform(), "Colour", {SWATCH - 24.0f, SWATCH - 24.0f}, Color::white(),
                                 static_cast<int>((SWATCH - 24.0f) / 2));
    colour.setRaycastTarget(false);
    ContrastRim::add(colour, 5.0f, static_cast<int>((SWATCH - 24.0f) / 2));
    Image& badge = UiKit::panel(swatch, "CheckMark", {68.0f, 68.0f}, GREEN, 34);
    badge.setRaycastTarget(false);
    badge.addUnderlay({nullptr, Color::white(), {0.0f, 0.0f}, 6.0f});
    badge.rectTransform().setAnchoredPosition({SWATCH * 0.36f, -SWATCH * 0.36f});
    UiKit::picture(badge.transform(), "Check", ResultPictures::checkMark(), {46.0f, 46.0f});
    auto& checker = swatch.gameObject().addComponent<ColorChecker>();
    checker._colorImage = &colour;
    checker._checkMark = &badge.gameObject();
    swatch.gameObject().setActive(false);
    return swatch.gameObject();
}

// Shows its badge while the reward is a VIP one (the loader marks the stage before the screen
// opens; the check is one comparison a frame).
class VipBadge : public Component {
public:
    VipBadge(CoinEarned& reward, GameObject& badge) : _reward(&reward), _badge(&badge) {}

protected:
    void update() override {
        const bool vip = _reward && _reward->isVip;
        if (_badge->activeSelf() != vip) _badge->setActive(vip);
    }

private:
    Ref<CoinEarned> _reward;
    GameObject* _badge;
};

// The reward: a pill with a coin and the rolling amount; the coin burst starts from its coin.
CoinEarned& rewardPill(Transform& card, float y, ParticleSystem*& coins) {
    Image& pill = UiKit::panel(card, "Reward", {380.0f, 104.0f}, Color(1.0f, 0.95f, 0.80f, 1.0f), 52);
    pill.setRaycastTarget(false);
    pill.rectTransform().setAnchoredPosition({CARD_WIDTH * 0.5f - 70.0f - 190.0f, y});
    RectTransform& coin = UiKit::picture(pill.transform(), "RewardCoin", ResultPictures::coin(), {104.0f, 104.0f}).rectTransform();
    coin.setAnchoredPosition({-122.0f, 0.0f});
    Text& amount = UiKit::label(pill.transform(), "0", 76.0f, Color(0.70f, 0.42f, 0.05f, 1.0f), {220.0f, 120.0f}, true,
                                TextAnchor::MiddleLeft);
    amount.rectTransform().setAnchoredPosition({50.0f, 0.0f});
    auto& earned = amount.gameObject().addComponent<CoinEarned>();

    auto& burst = RectTransform::create("CoinBurst", &coin);
    burst.setSizeDelta({0.0f, 0.0f});
    coins = &burst.gameObject().addComponent<ParticleSystem>();
    coins->settings.maxParticles = 128;
    coins->settings.lifetime = 2.5f;
    coins->settings.speed = {500.0f, 1300.0f};
    coins->settings.angle = {10.0f, 170.0f}; // upwards, out of the card
    coins->settings.size = {58.0f, 76.0f};
    coins->settings.emitRadius = 30.0f;
    coins->settings.homingDelay = 0.3f;
    auto& renderer = burst.gameObject().addComponent<UiParticleRenderer>();
    renderer.sprite = ResultPictures::coin();
    burst.gameObject().addComponent<CoinEarnedSFX>();
    earned._ps = coins;
    return earned;
}

} // namespace

ResultsScreen ResultsScreen::build(Transform& canvas) {
    ResultsScreen screen;
    auto& root = RectTransform::create("Results", &canvas);
    root.stretchToParent();
    screen.root = &root;

    const WalletPill wallet = walletPill(root);
    screen.walletCoin = wallet.coin;
    screen.wallet = wallet.amount->getComponent<CoinAmtSetter>();

    Text& heading = UiKit::label(root, "Order complete!", 84.0f, Color::white(), {1000.0f, 120.0f}, true);
    heading.rectTransform().setAnchoredPosition({0.0f, 745.0f});
    heading.setShadow(Color(0.18f, 0.16f, 0.45f, 0.35f), {0.0f, -7.0f});
    screen.heading = &heading;
    screen.stars = &starRow(root);

    Image& card = UiKit::panel(root, "Card", {CARD_WIDTH, CARD_HEIGHT}, Color::white(), 60, true);
    card.setRaycastTarget(false);
    card.rectTransform().setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    card.rectTransform().setPivot({0.5f, 0.0f});
    card.rectTransform().setAnchoredPosition({0.0f, BANNER_HEIGHT + 20.0f});
    Transform& body = card.transform();
    caption(body, "Colour match", 270.0f);
    screen.fill = &fillBar(body, 150.0f, screen.fillShown);
    caption(body, "Pour shares", -14.0f);
    auto& row = RectTransform::create("ColorCheckers", &body);
    row.setAnchoredPosition({0.0f, -128.0f});
    screen.checkers = &row.gameObject().addComponent<ColorCheckerManager>(colorCheckerTemplate, SWATCH + 50.0f);

    auto& divider = RectTransform::create("Divider", &body);
    divider.setSizeDelta({CARD_WIDTH - 140.0f, 4.0f});
    divider.setAnchoredPosition({0.0f, -230.0f});
    auto& line = divider.gameObject().addComponent<Image>();
    line.setColor(INK.withAlpha(0.08f));
    line.setRaycastTarget(false);
    Text& rewardCaption = caption(body, "Reward", REWARD_Y);
    rewardCaption.setFontSize(56.0f);
    rewardCaption.setColor(INK);
    screen.reward = &rewardPill(body, REWARD_Y, screen.coins);
    Image& vip = UiKit::panel(body, "VipBadge", {210.0f, 78.0f}, Color(0.55f, 0.42f, 1.0f, 1.0f), 39);
    vip.setRaycastTarget(false);
    vip.rectTransform().setAnchoredPosition({-85.0f, REWARD_Y}); // between the caption and the reward's coin
    UiKit::label(vip.transform(), "VIP \u00d71.5", 40.0f, Color::white(), {210.0f, 78.0f}, true);
    vip.gameObject().setActive(false);
    body.gameObject().addComponent<VipBadge>(*screen.reward, vip.gameObject());
    screen.stars->_ce = screen.reward;

    screen.coins->setTarget(screen.walletCoin);
    screen.coins->addTrigger(*screen.walletCoin, 48.0f);
    return screen;
}

void ResultsScreen::bind(EvaluateEvent& onEvaluateComplete) const {
    // The screen may go before the evaluator does: each listener holds its display weakly.
    // The praise pops in as the last earned star lights, so it does not give the verdict away.
    onEvaluateComplete.bind([title = Ref<Text>(heading)](const Evaluation& e) {
        static constexpr const char* PRAISE[] = {"Order delivered", "Great job!", "Perfect!"};
        if (!title) return;
        const int stars = StarsManager::starsFor(e);
        title->setText(PRAISE[stars - 1]);
        title->transform().setLocalScale(glm::vec3(0.0f));
        tweenScale(title->transform(), 1.0f, 0.6f)
            .setEase(Ease::OutBack)
            .setDelay(StarsManager::FIRST_STAR_SECONDS + StarsManager::STAR_INTERVAL_SECONDS * static_cast<float>(stars - 1) +
                      Star::POP_SECONDS * 0.5f);
    });
    onEvaluateComplete.bind([starRow = Ref<StarsManager>(stars)](const Evaluation& e) {
        if (starRow) starRow->onEvaluation(e);
    });
    onEvaluateComplete.bind([checkRow = Ref<ColorCheckerManager>(checkers)](const Evaluation& e) {
        if (checkRow) checkRow->setupColorCheckers(e);
    });
    onEvaluateComplete.bind([bar = Ref<FillChecker>(fill)](const Evaluation& e) {
        if (bar) bar->fillBarAndTest(e);
    });
    fill->_onFillComplete.bind([earned = Ref<CoinEarned>(reward)] {
        if (earned) earned->rollCoins();
    });
}
