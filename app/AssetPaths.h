#pragma once
// Where the game's data folder is: the build's copy of assets/ (with the fonts), unless
// the command line names another.
#include <string>

std::string defaultAssetsDir();
