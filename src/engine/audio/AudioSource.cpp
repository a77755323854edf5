/*
 * Runs playback on a clock of its own and treats the mixer channel as an optional output. play()
 * starts both, update() moves the clock and ends or wraps the clip, and stop() clears everything.
 * Because channels can pass to other sounds, later changes to the channel go through ownsChannel()
 * first.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

} // namespace

bool AudioSource::ownsChannel() const {
    // Channels are shared: ours only while it still plays the chunk we started.
    return channel_ >= 0 && AudioDevice::isOpen() && playingClip_ && Mix_Playing(channel_) &&
           Mix_GetChunk(channel_) == playingClip_->chunk();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (ownsChannel()) Mix_Volume(channel_, mixVolume(volume_));
}

void AudioSource::play() {
    if (!clip_) return;
    stop();
    playing_ = true;
    position_ = 0.0;
    playingClip_ = clip_;
    if (Mix_Chunk* chunk = clip_->chunk()) {
        // Channel -1 asks for a free one; if none is left the call returns -1 and the clip runs
        // silently on the clock.
        channel_ = Mix_PlayChannel(-1, chunk, loop_ ? -1 : 0);
        if (channel_ >= 0) Mix_Volume(channel_, mixVolume(volume_));
    }
}

void AudioSource::stop() {
    // Must come before playingClip_ is reset, since ownsChannel() compares against it.
    if (ownsChannel()) Mix_HaltChannel(channel_);
    channel_ = -1;
    playing_ = false;
    playingClip_.reset();
    position_ = 0.0;
}

void AudioSource::playOneShot(const AudioClip& clip) {
    if (Mix_Chunk* chunk = clip.chunk()) {
        const int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel >= 0) Mix_Volume(channel, mixVolume(volume_));
    }
}

void AudioSource::update() {
    if (!playing_ || !playingClip_) return;
    position_ += Time::unscaledDeltaTime();
    const double length = playingClip_->length();
    if (position_ < length) return;
    if (loop_ && length > 0.0) {
        // Keeps the overshoot: 2.1 s into a 2 s clip becomes 0.1 s.
        position_ = std::fmod(position_, length);
        return;
    }
    stop();
}

} // namespace engine
