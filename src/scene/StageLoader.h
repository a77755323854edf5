#pragma once
// StageLoader — reads the stage records from assets/stages.json, checks the invariants the game
// relies on, and registers the records and the GameManager asset that lists them.
#include "core/PaintableObject.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The records of the file in play order; on a bad file nothing and `error` names the file, the
// field and what was expected. An empty list is an error: the game cannot play without stages.
std::optional<std::vector<std::shared_ptr<PaintableObject>>> loadStages(const std::filesystem::path& file,
                                                                        std::string& error);

// Registers the stages ("stages/<name>") and a GameManager asset holding them in engine::Resources.
bool registerStages(const std::filesystem::path& file, std::string& error);
