/*
 * Runs the steps that turn the data folder into named resources, one after another, and separately
 * hands two start-up functions to the engine. The steps share results through the resource
 * registry: the object masks read FluidConfig, and the stage check reads GameManager. A failing
 * step ends the load with its message in `error`.
 */
#include "scene/GameStartup.h"

#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "fluid/FluidConfig.h"
#include "scene/AnimationContent.h"
#include "scene/CustomerPortraits.h"
#include "scene/PaintableObjects.h"
#include "scene/SkyColors.h"
#include "scene/StageLoader.h"
#include "scene/VideoListContent.h"

namespace {

// The objects' masks are sized for the dye field, so they are made once the fluid settings are known.
bool loadPaintableObjects(const std::filesystem::path& stagesFile, std::string& error) {
    const auto config = engine::Resources::load<FluidConfig>("FluidConfig");
    registerPaintableObjects(coverageMaskSide(config ? config->dyeResolution : FluidConfig().dyeResolution));
    const auto manager = engine::Resources::load<GameManager>("GameManager");
    // With no GameManager there is no object list to check, so the load goes on.
    if (!manager) return true;
    const std::string unresolved = findUnresolvedStageContent(manager->paintableObjects());
    if (unresolved.empty()) return true;
    error = stagesFile.string() + ": " + unresolved;
    return false;
}

} // namespace

bool loadGameContent(const std::filesystem::path& assetsDir, std::string& error) {
    // The && chain fixes the order and skips the steps after a failure; what earlier steps
    // registered stays registered.
    if (!(registerStages(assetsDir / "stages.json", error) && registerFluidConfig((assetsDir / "fluid.json").string(), error) &&
          loadPaintableObjects(assetsDir / "stages.json", error) && registerSkyColors(assetsDir / "skies.json", error) &&
          registerAnimations(assetsDir / "anim", error) && registerVideoList(assetsDir / "videolist.json", error)))
        return false;
    CustomerPortraits::registerAll();
    return true;
}

void registerStartupHooks() {
    // Later calls return early, so no hook is added twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Application::addStartupHook(&GameManager::BeforeSceneLoad);
    engine::Application::addStartupHook(&FluidConfig::BeforeSceneLoad);
}
