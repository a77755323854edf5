/*
 * Turns an event name into a mixer voice or a one-shot on a given source. Both play() overloads
 * find the clip, pass the retrigger test, record the event and then sound it, in that order, so
 * unknown names and refused repeats leave no history entry. The history and the per-event voices
 * live in function-local statics shared by the whole process.
 */
#include "engine/audio/SoundEventPlayer.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <unordered_map>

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
    // Removing the front keeps the list oldest first and never above HISTORY entries.
    if (events.size() == SoundEventPlayer::HISTORY) events.erase(events.begin());
    events.emplace_back(event);
}

// What one event has sounding: when it last started, and its channels, oldest first.
struct Voices {
    double lastStart = -1.0;
    std::vector<int> channels;
};

Voices& voicesOf(std::string_view event) {
    static std::unordered_map<std::string, Voices> byEvent;
    return byEvent[std::string(event)];
}

// False when the event started a moment ago (real time; a new Application's clock restarts at 0).
bool mayStart(Voices& voices) {
    const double now = Time::realtimeSinceStartup();
    // A negative lastStart means the event has not started yet. With a last start at 10.00 s,
    // 10.05 is refused and 10.07 passes; a refusal leaves lastStart alone, so steady repeats still
    // get through.
    if (voices.lastStart >= 0.0 && now >= voices.lastStart && now - voices.lastStart < SoundEventPlayer::RETRIGGER_SECONDS)
        return false;
    voices.lastStart = now;
    return true;
}

// A channel for the next voice of `chunk`: a free one, or the event's oldest when it has all it may.
int channelFor(Voices& voices, Mix_Chunk* chunk) {
    // Drops channels that ended or now carry another sound, so neither is counted or halted below.
    std::erase_if(voices.channels, [chunk](int ch) { return !Mix_Playing(ch) || Mix_GetChunk(ch) != chunk; });
    if (static_cast<int>(voices.channels.size()) < SoundEventPlayer::MAX_VOICES) return -1;
    const int oldest = voices.channels.front();
    voices.channels.erase(voices.channels.begin());
    Mix_HaltChannel(oldest);
    return oldest;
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
    Voices& voices = voicesOf(event);
    if (!mayStart(voices)) return;
    remember(event);
    if (Mix_Chunk* chunk = clip->chunk()) {
        const int channel = Mix_PlayChannel(channelFor(voices, chunk), chunk, 0);
        if (channel < 0) return;
        // A channel keeps the volume its last user set, so it is put back to full.
        Mix_Volume(channel, MIX_MAX_VOLUME);
        voices.channels.push_back(channel);
    }
}

void SoundEventPlayer::play(std::string_view event, AudioSource& at) {
    if (!enabled) return;
    auto clip = clipFor(event);
    // The start time is shared with the other overload, so a start there 0.02 s ago blocks this
    // one.
    if (!clip || !mayStart(voicesOf(event))) return;
    remember(event);
    at.playOneShot(*clip);
}

const std::vector<std::string>& SoundEventPlayer::history() { return played(); }

int SoundEventPlayer::playCount(std::string_view event) {
    return static_cast<int>(std::count(played().begin(), played().end(), event));
}

void SoundEventPlayer::clearHistory() { played().clear(); }

} // namespace engine
