#pragma once
// SoundBank — the clips of the run by name: the synthesised game clips and any added later.
//
// `load()` synthesises the game's clips once per process (a few milliseconds) and opens the audio
// device; it is safe to call again. Sources and the event player look clips up here.
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace engine {

class SoundBank {
public:
    static void load();
    static void add(std::shared_ptr<AudioClip> clip);
    // The clip of that name, or null.
    static std::shared_ptr<AudioClip> clip(std::string_view name);
};

} // namespace engine
