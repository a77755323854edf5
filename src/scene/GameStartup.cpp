#include "scene/GameStartup.h"

#include "core/GameManager.h"
#include "engine/core/Application.h"
#include "fluid/FluidConfig.h"
#include "scene/StageLoader.h"

bool loadGameContent(const std::filesystem::path& assetsDir, std::string& error) {
    return registerStages(assetsDir / "stages.json", error) && registerFluidConfig((assetsDir / "fluid.json").string(), error);
}

void registerStartupHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Application::addStartupHook(&GameManager::BeforeSceneLoad);
    engine::Application::addStartupHook(&FluidConfig::BeforeSceneLoad);
}
