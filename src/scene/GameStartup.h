#pragma once
// What the engine does for the game before the first scene: load the editor's data into the
// named resources, then run the start-up step of each singleton data asset.
#include <filesystem>
#include <string>

// Loads every data file of the game from `assetsDir`; false with `error` on the first bad one.
bool loadGameContent(const std::filesystem::path& assetsDir, std::string& error);
// Registers the singletons' BeforeSceneLoad with the engine's start-up hook (once per process).
void registerStartupHooks();
