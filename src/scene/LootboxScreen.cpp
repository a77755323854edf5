#include "scene/LootboxScreen.h"

#include "economy/COVERME.h"
#include "economy/LootboxProgress.h"
#include "economy/LootboxSFX.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiTweens.h"
#include "fluid/Stirrer.h"
#include "scene/ShopPictures.h"
#include "scene/UiPalette.h"
#include "screens/TweenAnimation.h"

using namespace engine;
using namespace palette;

namespace {

constexpr Color NIGHT{0.20f, 0.12f, 0.42f, 1.0f};
constexpr Color DUSK{0.55f, 0.28f, 0.70f, 1.0f};
constexpr float BOX_Y = 180.0f;
constexpr int PREVIEW_PIXELS = 512;
constexpr float PREVIEW_SIZE = 900.0f;   // reference units of the stick's picture
constexpr float NO_THANKS_DELAY = 1.5f;  // after the flash's peak: the claim comes first
constexpr glm::vec3 REWARD_STAGE{200.0f, 0.0f, 0.0f}; // far from the tank, seen by its own camera

// Keeps a 3D object active exactly while its own UI object is: the reward stick and its camera
// render only while the preview shows.
class ShowWhileActive : public Component {
public:
    explicit ShowWhileActive(GameObject& shown) : _shown(&shown) {}

protected:
    void onEnable() override { if (_shown) _shown->setActive(true); }
    void onDisable() override { if (_shown) _shown->setActive(false); }

private:
    Ref<GameObject> _shown;
};

// Every visit of the screen starts closed: the box in place, no stick, no claim button, and
// "No thanks." not yet tappable.
class ResetOnEnable : public Component {
public:
    GameObject* box = nullptr;
    GameObject* preview = nullptr;
    GameObject* claim = nullptr;
    Text* decline = nullptr;

protected:
    void onEnable() override {
        box->setActive(true);
        preview->setActive(false);
        claim->setActive(false);
        decline->setRaycastTarget(false);
    }
};

void backdrop(RectTransform& root) {
    Image& base = UiKit::panel(root, "Backdrop", {0, 0}, NIGHT, 0);
    base.rectTransform().stretchToParent();
    auto& fadeRt = RectTransform::create("Dusk", &root);
    fadeRt.stretchToParent();
    auto& fade = fadeRt.gameObject().addComponent<Image>();
    fade.setSprite(UiSprites::verticalFade());
    fade.setColor(DUSK);
    fade.setRaycastTarget(false);
}

// The stick's own small stage: the shown stick and a camera drawing it into a texture.
RawImage& rewardPreview(Transform& parent, MeshFilter*& filter, MeshRenderer*& renderer) {
    auto& stage = GameObject::create("RewardStage");
    stage.setActive(false);
    stage.transform().setPosition(REWARD_STAGE);
    // Tipped a little, turning about its own length, its middle at the picture's centre.
    auto& tilt = GameObject::create("RewardTilt", &stage.transform());
    tilt.transform().setLocalEulerAngles({0.0f, 0.0f, -15.0f});
    auto& turn = GameObject::create("RewardTurn", &tilt.transform());
    tweenLocalRotate(turn.transform(), {0.0f, 360.0f, 0.0f}, 6.0f, RotateMode::FastBeyond360).setEase(Ease::Linear).setLoops(-1);
    auto& stick = GameObject::create("RewardStick", &turn.transform());
    stick.setLayer(LootboxScreen::REWARD_LAYER);
    stick.transform().setLocalPosition({0.0f, -1.25f, 0.0f});
    filter = &stick.addComponent<MeshFilter>();
    renderer = &stick.addComponent<MeshRenderer>();
    auto& cameraObject = GameObject::create("RewardCamera", &stage.transform());
    cameraObject.transform().setLocalPosition({0.0f, 0.0f, -5.4f});
    auto& camera = cameraObject.addComponent<Camera>();
    camera.cullingMask = 1 << LootboxScreen::REWARD_LAYER;
    camera.clear = CameraClear::SolidColor;
    camera.backgroundColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    camera.fieldOfView = 40.0f;
    camera.depth = -1.0f; // before the main camera, which leaves the layer out
    camera.setTargetTexture(std::make_shared<RenderTexture>(PREVIEW_PIXELS, PREVIEW_PIXELS, RenderTextureFormat::RGBA8, "RewardStick", true));
    if (Camera* main = Camera::main()) main->cullingMask &= ~(1 << LootboxScreen::REWARD_LAYER);

    auto& rt = RectTransform::create("RewardPreview", &parent);
    rt.setSizeDelta({PREVIEW_SIZE, PREVIEW_SIZE});
    rt.setAnchoredPosition({0.0f, BOX_Y});
    auto& image = rt.gameObject().addComponent<RawImage>();
    image.setTexture(camera.targetTexture());
    image.setRaycastTarget(false);
    rt.gameObject().addComponent<ShowWhileActive>(stage);
    rt.gameObject().setActive(false);
    return image;
}

} // namespace

LootboxScreen LootboxScreen::build(RectTransform& canvas, Stirrer& stirrer) {
    LootboxScreen screen;
    auto& root = RectTransform::create("LootboxScreen", &canvas);
    root.stretchToParent();
    root.gameObject().setActive(false);
    screen.root = &root.gameObject();
    backdrop(root);

    auto& panel = RectTransform::create("Panel", &root);
    panel.stretchToParent();
    panel.gameObject().addComponent<TweenAnimation>(TweenAnimation::Settings{{0.0f, -1920.0f}, 1.0f, 0.45f, Ease::OutCubic});
    Text& title = UiKit::label(panel, "NEXT REWARD", 96.0f, Color::white(), {1000.0f, 140.0f}, true);
    title.rectTransform().setAnchoredPosition({0.0f, 760.0f});
    title.setShadow(Color(0.1f, 0.0f, 0.3f, 0.5f), {0.0f, -8.0f});

    // Lights: two soft glows behind the closed box; rays and a ring once it has opened.
    Image& bg0 = UiKit::picture(panel, "BgLight0", ShopPictures::glow(), {1100.0f, 1100.0f}, DUSK.withAlpha(0.9f));
    bg0.rectTransform().setAnchoredPosition({0.0f, BOX_Y});
    Image& bg1 = UiKit::picture(panel, "BgLight1", ShopPictures::glow(), {700.0f, 700.0f}, Color(1.0f, 0.85f, 0.55f, 0.55f));
    bg1.rectTransform().setAnchoredPosition({0.0f, BOX_Y});
    Image& spin = UiKit::picture(panel, "SpinLight", ShopPictures::rays(), {1300.0f, 1300.0f}, GOLD.withAlpha(0.75f));
    spin.rectTransform().setAnchoredPosition({0.0f, BOX_Y});
    tweenLocalRotate(spin.transform(), {0.0f, 0.0f, -360.0f}, 12.0f, RotateMode::FastBeyond360).setEase(Ease::Linear).setLoops(-1);
    // A warm disc inside a bright ring, so the stick stands out whatever its colour.
    Image& circle = UiKit::picture(panel, "CircleLight", ShopPictures::glow(), {900.0f, 900.0f}, Color(1.0f, 0.93f, 0.80f, 0.75f));
    circle.rectTransform().setAnchoredPosition({0.0f, BOX_Y});
    UiKit::picture(circle.transform(), "Ring", ShopPictures::ring(), {820.0f, 820.0f}, Color(1.0f, 0.95f, 0.75f, 0.8f));

    // The box: its holder carries the progress and the animator; the picture is its one image.
    auto& holder = RectTransform::create("BoxHolder", &panel);
    holder.setAnchoredPosition({0.0f, BOX_Y});
    holder.setSizeDelta({360.0f, 360.0f});
    GameObject& box = UiKit::picture(holder, "Box", nullptr, {360.0f, 360.0f}).gameObject();
    box.transform().setLocalScale(glm::vec3(1.5f));
    holder.gameObject().addComponent<Animator>(Resources::load<AnimatorController>("anim/lootbox"));

    MeshFilter* stickFilter = nullptr;
    MeshRenderer* stickRenderer = nullptr;
    RawImage& preview = rewardPreview(panel, stickFilter, stickRenderer);

    // The bar towards the next box, its percentage on it.
    Image& fill = UiKit::fillBar(panel, "FillBar", {820.0f, 110.0f}, Color(0.12f, 0.06f, 0.28f, 0.8f), GOLD);
    RectTransform& bar = *dynamic_cast<RectTransform*>(fill.transform().parent());
    bar.setAnchoredPosition({0.0f, -470.0f});
    Text& percent = UiKit::label(bar, "0%", 72.0f, Color::white(), {800.0f, 110.0f}, true);
    percent.setShadow(Color(0.3f, 0.15f, 0.0f, 0.6f), {0.0f, -5.0f});

    // The claim button: a rewarded advert for the stick.
    Button& claim = UiKit::button(panel, "ClaimButton", "CLAIM", {560.0f, 170.0f}, GREEN);
    claim.transform().setLocalPosition({0.0f, -610.0f, 0.0f});
    Image& badge = UiKit::picture(claim.transform(), "AdBadge", ShopPictures::playBadge(), {80.0f, 80.0f});
    badge.rectTransform().setAnchoredPosition({-190.0f, 0.0f});
    claim.gameObject().setActive(false);

    Text& noThanks = UiKit::label(panel, "Tap to continue", 60.0f, Color::white(), {800.0f, 90.0f}, true);
    // Clear of the banner advert at the bottom centre, which takes the touches under it, and of
    // the claim button above.
    noThanks.rectTransform().setAnchoredPosition({0.0f, -740.0f});
    noThanks.setRaycastTarget(false);
    auto& decline = noThanks.gameObject().addComponent<Button>();
    noThanks.gameObject().setActive(false);

    // The flash over everything.
    auto& flashRt = RectTransform::create("Flash", &root);
    flashRt.stretchToParent();
    auto& flash = flashRt.gameObject().addComponent<Image>();
    flash.setColor(Color(1.0f, 0.97f, 0.88f, 0.0f));
    flash.setRaycastTarget(false);
    auto& coverme = flashRt.gameObject().addComponent<COVERME>();
    coverme._image = &flash;
    coverme._stirrer = &stirrer;
    coverme._mf = stickFilter;
    coverme._mr = stickRenderer;
    coverme._boxGo = &box;
    coverme._previewGo = &preview.gameObject();
    coverme._getButton = claim.getComponent<Image>();
    flashRt.gameObject().setActive(false);

    auto& sound = RectTransform::create("LootboxSound", &root);
    sound.gameObject().addComponent<AudioSource>();
    auto& sfx = sound.gameObject().addComponent<LootboxSFX>();
    sfx._buildup = SoundBank::clip("Buildup");
    sfx._open = SoundBank::clip("Open");

    auto& progress = holder.gameObject().addComponent<LootboxProgress>();
    progress._fillLabel = &percent;
    progress._fillBarImage = &fill;
    progress._noThankLabel = &noThanks;
    progress._spinLight = &spin.gameObject();
    progress._circleLight = &circle.gameObject();
    progress._coverme = &coverme;
    progress._sfx = &sfx;
    progress._boxes = ShopPictures::boxes();
    progress._bgLight0 = &bg0.gameObject();
    progress._bgLight1 = &bg1.gameObject();

    COVERME* reward = &coverme;
    Text* label = &noThanks;
    coverme._onCovered.bind([reward] { reward->unlockNew(); });
    coverme._onCovered.bind([reward] { reward->enableButton(); });
    coverme._onCovered.bind([label] {
        tweenFade(*label, 0.8f, 0.4f).setDelay(NO_THANKS_DELAY).onComplete([label] { label->setRaycastTarget(true); });
    });
    claim.onClick().addListener([reward] { reward->claimReward(); });
    LootboxProgress* way = &progress;
    decline.onClick().addListener([way] { way->restartGame(); });

    // Every visit starts closed: the box back in place, the stick hidden, no button.
    auto& reset = root.gameObject().addComponent<ResetOnEnable>();
    reset.box = &box;
    reset.preview = &preview.gameObject();
    reset.claim = &claim.gameObject();
    reset.decline = &noThanks;
    screen.progress = &progress;
    screen.coverme = &coverme;
    screen.sfx = &sfx;
    screen.claim = &claim;
    return screen;
}
