#pragma once
// SceneCatalog — the scenes `pourtide --scene NAME` can start, as an editor's scene list.
//
// A scene is a builder that makes its objects in the active scene. The game's own scene is "game"
// (the default); demos and galleries sit beside it. A scene can take over `--screenshot` (the fluid
// demo writes its dye target instead of the window).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine { class Texture2D; }

struct SceneContext {
    bool headless = false;
    bool replaying = false; // --script: recorded input drives the fingers
    std::shared_ptr<engine::Texture2D> dyePicture; // --dye: the dip demo dips into this instead of a pour
    bool bot = false;         // --bot: the game scene plays by itself
    int stageLimit = 0;       // --stages: the game scene quits after this many (0: no limit)
    std::string reportPath;   // --report: the game scene's line per finished stage
    // Set by a scene that writes its own picture for --screenshot; returns false with `error` set.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
};

struct SceneEntry {
    std::string name;
    std::string description;
    std::function<void(SceneContext&)> build;
};

// Every scene, in the order `pourtide --help` lists them.
const std::vector<SceneEntry>& sceneCatalog();
// The entry of that name, or null.
const SceneEntry* findScene(const std::string& name);
