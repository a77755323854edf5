/*
 * Builds the shop's canvas in code and wires its widgets to the components that act on them,
 * handing back plain pointers to the ones the caller needs. The build step makes a sheet with a
 * wallet, a close button, a scrolling list and a bottom row, then gives the list's manager its
 * tank model, surface, tank data and a function that makes one card. Taps run through button
 * listeners into the manager, the coin button or the close component. The canvas is still inactive
 * when it is returned, so the caller has to activate `root` to show the shop.
 */
#include "scene/TankShopScreen.h"

#include "core/Coin.h"
#include "core/GameManager.h"
#include "economy/BarrelItem.h"
#include "economy/BarrelItemManager.h"
#include "economy/CloseBarrelCanvas.h"
#include "economy/GetCoinButton.h"
#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiSprites.h"
#include "scene/ResultPictures.h"
#include "scene/ShopPictures.h"
#include "scene/UiPalette.h"
#include "scene/WalletPill.h"
#include "screens/TweenAnimation.h"
#include "settings/CPButton.h"

#include <algorithm>

using namespace engine;
using namespace palette;

namespace {

constexpr float ITEM_WIDTH = 900.0f;
constexpr float ITEM_HEIGHT = 170.0f;
constexpr float ITEM_SPACING = 14.0f;
// 6 * 170 + 5 * 14 + 2 * 16 = 1122 units. The 16 is the padding given to the scroll list in
// tankList, so change both together; a seventh tank would have to be scrolled to.
constexpr float LIST_HEIGHT = 6 * ITEM_HEIGHT + 5 * ITEM_SPACING + 2 * 16.0f; // all six tanks in sight
// The sheet stands clear of a banner advert (50 dp, 150 units) at the screen's foot, which would
// hide the free-coins button and the cross-promotion under it.
constexpr float BANNER_HEIGHT = 150.0f;
constexpr glm::vec2 SHEET{1000.0f, 1700.0f};

// One tank's card: the picture (or, locked, a tile with a padlock), the name and the equipped
// mark; the whole card is the button that equips it.
GameObject& itemTemplate(Transform* parent) {
    Image& card = UiKit::panel(*parent, "BarrelItem", {ITEM_WIDTH, ITEM_HEIGHT}, Color::white(), 48, true);
    auto& item = card.gameObject().addComponent<BarrelItem>();
    // The listener holds a reference to this card's own component, so each call of the function
    // yields a card that equips its own tank.
    card.gameObject().addComponent<Button>().onClick().addListener([&item] { item.selectItem(); });

    Image& shine = UiKit::panel(card.transform(), "UnlockedBackground", {ITEM_WIDTH, ITEM_HEIGHT}, Color(1.0f, 0.9f, 0.5f, 1.0f), 48);
    shine.setRaycastTarget(false);
    item._unlockedBackground = &shine;

    Image& tile = UiKit::panel(card.transform(), "Lock", {150.0f, 150.0f}, Color(0.86f, 0.85f, 0.93f, 1.0f), 36);
    tile.setRaycastTarget(false);
    // Same centre as the tank picture below, x = -450 + 120 = -330, so tile and picture take each
    // other's place without moving the name.
    tile.rectTransform().setAnchoredPosition({-ITEM_WIDTH * 0.5f + 120.0f, 0.0f});
    UiKit::picture(tile.transform(), "Padlock", ShopPictures::padlock(), {96.0f, 96.0f});
    item._lockIcon = &tile;

    Image& tank = UiKit::picture(card.transform(), "Picture", nullptr, {160.0f, 160.0f});
    tank.rectTransform().setAnchoredPosition({-ITEM_WIDTH * 0.5f + 120.0f, 0.0f});
    item._barrelImage = &tank;

    Text& name = UiKit::label(card.transform(), "", 64.0f, INK, {560.0f, 90.0f}, true, TextAnchor::MiddleLeft);
    name.rectTransform().setAnchoredPosition({110.0f, 28.0f});
    item._barrelName = &name;

    Image& mark = UiKit::panel(card.transform(), "Equipped", {290.0f, 76.0f}, GREEN, 38);
    mark.setRaycastTarget(false);
    // The left edge is -25 - 145 = -170, the same as the name's 110 - 280, so name and mark line
    // up.
    mark.rectTransform().setAnchoredPosition({-25.0f, -40.0f});
    UiKit::picture(mark.transform(), "Check", ResultPictures::checkMark(), {44.0f, 44.0f}).rectTransform().setAnchoredPosition({-108.0f, 0.0f});
    Text& equipped = UiKit::label(mark.transform(), "EQUIPPED", 40.0f, Color::white(), {220.0f, 70.0f}, true);
    equipped.rectTransform().setAnchoredPosition({22.0f, 0.0f});
    // Starts at zero scale, which hides the mark with its tick and caption until something scales
    // it up.
    mark.transform().setLocalScale(glm::vec3(0.0f));
    item._equippedMark = &mark;
    return card.gameObject();
}

// Fades the unlock button while it could do nothing (too few coins, or no locked tank left),
// so a tap that buys nothing is never a surprise.
class UnlockButtonLook : public Component {
public:
    // The face's colour is kept as it is now, so add this once the button has its final colour.
    UnlockButtonLook(BarrelItemManager& shop, Image& face) : _shop(&shop), _face(&face), _color(face.color()) {}

protected:
    void update() override {
        const auto& tanks = _shop->_barrels;
        // With no tanks at all this is false, and the button stays faded.
        const bool anyLocked = std::any_of(tanks.begin(), tanks.end(), [](const auto& t) { return !t->isUnlocked; });
        const bool can = anyLocked && GameManager::Instance().coinManager->amount() >= BarrelItemManager::UNLOCK_PRICE;
        // Needs a Button on the same object; the result is not checked for null.
        getComponent<Button>()->setInteractable(can);
        // Worked out from the stored colour, not the current one: fading the current one would
        // shrink it every frame, 1 to 0.45 to 0.2.
        _face->setColor(_color.withAlpha(can ? _color.a : _color.a * 0.45f)); // its lip and shadow fade with it
    }

private:
    BarrelItemManager* _shop;
    Image* _face;
    Color _color;
};

// The wallet at the top left.
Text& walletPill(RectTransform& root) {
    const WalletPill wallet = WalletPill::build(root, {290.0f, 100.0f}, Color(0.90f, 0.89f, 0.97f, 1.0f), false);
    Image& pill = *wallet.pill;
    pill.setRaycastTarget(false);
    pill.rectTransform().setAnchoredPosition({-SHEET.x * 0.5f + 190.0f, SHEET.y * 0.5f - 90.0f});
    return *wallet.amount;
}

// The scrolling list: a clipping viewport and the content the manager fills.
BarrelItemManager& tankList(RectTransform& panel) {
    // 80 wider than a card, which leaves 40 units free at each side.
    Image& viewport = UiKit::panel(panel, "TankList", {ITEM_WIDTH + 80.0f, LIST_HEIGHT}, Color(0.0f, 0.0f, 0.0f, 0.0f), 0);
    viewport.rectTransform().setAnchoredPosition({0.0f, SHEET.y * 0.5f - 180.0f - LIST_HEIGHT * 0.5f});
    auto& scroll = viewport.gameObject().addComponent<ScrollList>();
    auto& content = RectTransform::create("Content", &viewport.transform());
    content.setSizeDelta({ITEM_WIDTH + 80.0f, 0.0f});
    scroll.setContent(&content);
    scroll.setSpacing(ITEM_SPACING);
    scroll.setPadding(16.0f);
    content.gameObject().setActive(false); // the manager is made once its fields are in
    // Returned while still inactive: the caller fills the fields and then activates the object.
    return content.gameObject().addComponent<BarrelItemManager>();
}

// A wide button with a picture at its left and a caption.
Button& pictureButton(Transform& parent, const char* name, const char* caption, std::shared_ptr<Sprite> icon, glm::vec2 size,
                      const Color& color, glm::vec2 at) {
    Button& button = UiKit::button(parent, name, caption, size, color);
    button.transform().setLocalPosition({at.x, at.y, 0.0f});
    Image& badge = UiKit::picture(button.transform(), "Icon", std::move(icon), {size.y * 0.55f, size.y * 0.55f});
    // The icon's centre sits half a button height in from the left edge: for 760 by 140 that is x
    // = -380 + 70 = -310, with a 77 unit icon.
    badge.rectTransform().setAnchoredPosition({-size.x * 0.5f + size.y * 0.5f, 0.0f});
    return button;
}

// The cross-promotion: a small looping film of another game, opening its store page.
void crossPromotion(RectTransform& panel) {
    Image& frame = UiKit::panel(panel, "CPButton", {320.0f, 150.0f}, Color::white(), 30, true);
    frame.rectTransform().setAnchoredPosition({250.0f, -SHEET.y * 0.5f + 105.0f});
    auto& film = RectTransform::create("Film", &frame.transform());
    // 16 less than the frame both ways, leaving a white border of 8 units round the film.
    film.setSizeDelta({304.0f, 134.0f});
    auto& player = film.gameObject().addComponent<VideoPlayer>();
    frame.gameObject().addComponent<Button>();
    // Inactive while CPButton is added, so its player is set before its first hooks run.
    frame.gameObject().setActive(false);
    frame.gameObject().addComponent<CPButton>()._vp = &player;
    frame.gameObject().setActive(true);
}

} // namespace

TankShopScreen TankShopScreen::build(GameObject& tankModel, MeshFilter& surface, std::vector<std::shared_ptr<BarrelData>> barrels) {
    TankShopScreen screen;
    RectTransform& canvas = UiKit::canvas("ShopCanvas", SORTING_ORDER);
    canvas.gameObject().setActive(false);
    screen.root = &canvas.gameObject();

    Image& sheet = UiKit::panel(canvas, "Sheet", SHEET, PAPER, 64, true);
    RectTransform& panel = sheet.rectTransform();
    // Half the banner's height, 75 units up, centres the sheet in the space left above the banner.
    panel.setAnchoredPosition({0.0f, BANNER_HEIGHT * 0.5f});

    auto& slide = panel.gameObject().addComponent<TweenAnimation>(TweenAnimation::Settings{{0.0f, -1900.0f}, 1.0f, 0.35f, Ease::OutCubic});
    screen.wallet = &walletPill(panel);

    Text& title = UiKit::label(panel, "TANKS", 96.0f, INK, {700.0f, 130.0f}, true);
    title.rectTransform().setAnchoredPosition({0.0f, SHEET.y * 0.5f - 90.0f});
    Button& closeButton = UiKit::button(panel, "Close", "X", {120.0f, 120.0f}, Color(0.93f, 0.36f, 0.42f, 1.0f));
    closeButton.transform().setLocalPosition({SHEET.x * 0.5f - 100.0f, SHEET.y * 0.5f - 90.0f, 0.0f});
    auto& close = closeButton.gameObject().addComponent<CloseBarrelCanvas>();
    // Closing needs both the sheet's slide and the canvas, so the slide has to be added before
    // this.
    close._anims = {&slide};
    close._canvas = canvas.getComponent<Canvas>();
    closeButton.onClick().addListener([&close] { close.closeAll(); });

    BarrelItemManager& shop = tankList(panel);
    // A function rather than a finished object, so no spare card has to be kept in the scene.
    shop._barrelItemTemplate = itemTemplate;
    shop._tankGO = &tankModel;
    // Both surface fields get the same filter, as the tank has one liquid mesh. The shop keeps
    // only pointers, so the model and the surface must outlive it.
    shop._fluidSurface = &surface;
    shop._visualFluidSurface = &surface;
    shop._barrels = std::move(barrels);
    shop.gameObject().setActive(true);

    // The caption's price is fixed text, while the check uses BarrelItemManager::UNLOCK_PRICE:
    // change them together. The button's top is at -570 + 70 = -500, 48 units under the list's
    // foot at -452.
    Button& unlock = pictureButton(panel, "UnlockRandom", "UNLOCK  1000", ResultPictures::coin(), {760.0f, 140.0f}, ORANGE, {0.0f, -SHEET.y * 0.5f + 280.0f});
    unlock.onClick().addListener([&shop] { shop.unlockRandomItem(); });
    unlock.gameObject().addComponent<UnlockButtonLook>(shop, *unlock.getComponent<Image>());
    Button& free = pictureButton(panel, "FreeCoins", "+400", ShopPictures::playBadge(), {420.0f, 130.0f}, PURPLE, {-230.0f, -SHEET.y * 0.5f + 105.0f});
    auto& freeCoins = free.gameObject().addComponent<GetCoinButton>();
    free.onClick().addListener([&freeCoins] { freeCoins.onClick(); });
    crossPromotion(panel);

    screen.shop = &shop;
    screen.freeCoins = &freeCoins;
    screen.close = &close;
    return screen;
}
