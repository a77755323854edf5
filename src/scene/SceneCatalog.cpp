#include "scene/SceneCatalog.h"

#include "scene/GameScene.h"

// One line per scene; each scene's builder lives in its own file in this folder.
const std::vector<SceneEntry>& sceneCatalog() {
    static const std::vector<SceneEntry> scenes = {
        {"game", "the game: title, order, pour, dip, results", buildGameScene},
    };
    return scenes;
}

const SceneEntry* findScene(const std::string& name) {
    for (const auto& entry : sceneCatalog())
        if (entry.name == name) return &entry;
    return nullptr;
}
