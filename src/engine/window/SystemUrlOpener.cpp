/*
 * Passes the address to SDL, whose zero result means success.
 */
#include "engine/window/SystemUrlOpener.h"

#include <SDL2/SDL.h>

namespace engine {

bool openUrlWithSystem(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

} // namespace engine
