#pragma once
// AnimationContent — the animator controllers of assets/anim: every FILE.json there is read and
// registered in engine::Resources as AnimatorController "anim/FILE".
#include <filesystem>
#include <string>

// False with `error` (the file, the field, what was expected) on the first bad file.
bool registerAnimations(const std::filesystem::path& folder, std::string& error);
