/*
 * Loads a folder's controller files in sorted order and stops at the first failure; controllers
 * registered before it stay registered.
 */
#include "scene/AnimationContent.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <vector>

bool registerAnimations(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A folder that cannot be opened gives an empty loop, not an exception, so without this test
    // it would pass for a folder with no animations.
    if (ec) {
        error = folder.string() + ": cannot list the animations: " + ec.message();
        return false;
    }
    std::sort(files.begin(), files.end()); // the first bad file is the same on every machine
    for (const auto& file : files) {
        auto controller = engine::AnimatorController::load(file, error);
        if (!controller) return false;
        engine::Resources::add<engine::AnimatorController>("anim/" + file.stem().string(), std::move(controller));
    }
    return true;
}
