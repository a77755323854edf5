/*
 * Keeps mono float samples and, when first asked with the device open, converts them to the
 * interleaved 16-bit stereo that SDL_mixer plays.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

AudioClip::~AudioClip() {
    if (chunk_ && AudioDevice::isOpen()) {
        // A chunk still playing would read freed samples: stop its channels first.
        for (int c = 0; c < AudioDevice::CHANNELS; ++c)
            if (Mix_GetChunk(c) == chunk_) Mix_HaltChannel(c);
        Mix_FreeChunk(chunk_);
    }
}

Mix_Chunk* AudioClip::chunk() const {
    if (chunk_ || !AudioDevice::isOpen() || samples_.empty()) return chunk_;
    deviceSamples_.resize(samples_.size() * 2);
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        // Clamping comes first because a louder sample would not fit a short: 1.5 becomes 32767,
        // and 0.5 becomes 16384.
        const auto s = static_cast<short>(std::lround(std::clamp(samples_[i], -1.0f, 1.0f) * 32767.0f));
        deviceSamples_[2 * i] = deviceSamples_[2 * i + 1] = s;
    }
    // The chunk points into deviceSamples_ without copying, so that vector must stay unchanged
    // while the chunk exists.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(deviceSamples_.data()),
                               static_cast<Uint32>(deviceSamples_.size() * sizeof(short)));
    return chunk_;
}

} // namespace engine
