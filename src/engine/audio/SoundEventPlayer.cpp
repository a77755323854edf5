#include "engine/audio/SoundEventPlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>

namespace engine {
namespace {

std::vector<std::string>& played() {
    static std::vector<std::string> events = [] {
        std::vector<std::string> v;
        v.reserve(SoundEventPlayer::HISTORY);
        return v;
    }();
    return events;
}

void remember(std::string_view event) {
    auto& events = played();
    if (events.size() == SoundEventPlayer::HISTORY) events.erase(events.begin());
    events.emplace_back(event);
}

std::shared_ptr<AudioClip> clipFor(std::string_view event) {
    SoundBank::load();
    auto clip = SoundBank::clip(event);
    if (!clip) Log::warningf("no sound for the event \"{}\"", event);
    return clip;
}

} // namespace

void SoundEventPlayer::play(std::string_view event) {
    if (!enabled) return;
    auto clip = clipFor(event);
    if (!clip) return;
    remember(event);
    if (Mix_Chunk* chunk = clip->chunk()) {
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, MIX_MAX_VOLUME);
    }
}

void SoundEventPlayer::play(std::string_view event, AudioSource& at) {
    if (!enabled) return;
    auto clip = clipFor(event);
    if (!clip) return;
    remember(event);
    at.playOneShot(*clip);
}

const std::vector<std::string>& SoundEventPlayer::history() { return played(); }

int SoundEventPlayer::playCount(std::string_view event) {
    return static_cast<int>(std::count(played().begin(), played().end(), event));
}

void SoundEventPlayer::clearHistory() { played().clear(); }

} // namespace engine
