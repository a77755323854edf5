/*
 * Opens and closes the program's SDL_mixer output. tried_ records the first attempt, so a failure
 * is logged once and later calls to open just return the stored state, also after close.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace engine {

bool AudioDevice::open() {
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warningf("no audio device ({}); the game is silent", SDL_GetError());
        return false;
    }
    // No format changes allowed: SDL converts, so clips need one layout only.
    if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        Log::warningf("no audio device ({}); the game is silent", Mix_GetError());
        // Undone here because close returns early when open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(CHANNELS);
    open_ = true;
    return true;
}

void AudioDevice::close() {
    if (!open_) return;
    // The -1 halts every channel, so no clip is still being read when the mixer closes.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

} // namespace engine
