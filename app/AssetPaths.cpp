/*
 * Hands back the folder compiled in as POURTIDE_ASSETS_DIR, without checking that it exists.
 */
#include "app/AssetPaths.h"

std::string defaultAssetsDir() { return POURTIDE_ASSETS_DIR; }
