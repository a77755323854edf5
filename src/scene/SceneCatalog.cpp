/*
 * Holds the table that ties each scene name to its description and builder, and looks names up in
 * it. A new scene needs its header included above and a row in the table; the lookup then finds it
 * without further changes.
 */
#include "scene/SceneCatalog.h"

#include "scene/DipDemoScene.h"
#include "scene/FluidDemoScene.h"
#include "scene/GameScene.h"
#include "scene/OrderDemoScene.h"
#include "scene/ResultsDemoScene.h"
#include "scene/ShopDemoScene.h"
#include "scene/PourDemoScene.h"
#include "scene/UiGalleryScene.h"

// One line per scene; each scene's builder lives in its own file in this folder.
const std::vector<SceneEntry>& sceneCatalog() {
    // Built on the first call and never changed after, so references to the table and pointers to
    // its entries stay valid until the process ends.
    static const std::vector<SceneEntry> scenes = {
        {"game", "the game: title, order, pour, dip, results", buildGameScene},
        {"fluid-demo", "the tank from above: pour three colours and stir (scripted when headless)", buildFluidDemoScene},
        {"results-demo", "the result screen scoring one order: stars, checks, fill bar, coins to the wallet", buildResultsDemoScene},
        {"order-demo", "the order on the phone: bubbles, the send tap; --set demo.ending=true adds the ending's prompt and slide", buildOrderDemoScene},
        {"pour-demo", "the pour on the longest stage through the real input path (mouse, or --script)", buildPourDemoScene},
        {"dip-demo", "the stage's object: a scripted finger pours (or --script, --dye PNG), the dip, the score, the results", buildDipDemoScene},
        {"ui-gallery", "the UI's pieces with the loading cover half faded in", buildUiGalleryScene},
        {"shop-demo", "the lootbox screen after a stage (--set demo.lootbox=80 opens the box), then the tank shop", buildShopDemoScene},
    };
    return scenes;
}

const SceneEntry* findScene(const std::string& name) {
    // Compares names exactly, case included, in table order; were a name listed twice, the first
    // row would be returned.
    for (const auto& entry : sceneCatalog())
        if (entry.name == name) return &entry;
    return nullptr;
}
