#pragma once
// AudioClip — a sound held in memory: mono float samples at `SAMPLE_RATE`.
//
// Clips are made by code (the game ships no sound files); the device's copy is made the first
// time a clip is played on an open device and released with the clip.
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioClip(std::string name, std::vector<float> samples);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    double length() const { return static_cast<double>(samples_.size()) / SAMPLE_RATE; }

    // The device's copy (16-bit stereo), made on first use; null while no device is open.
    Mix_Chunk* chunk() const;

private:
    std::string name_;
    std::vector<float> samples_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable std::vector<short> deviceSamples_;
};

} // namespace engine
