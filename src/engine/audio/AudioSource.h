#pragma once
// AudioSource — a component that plays one clip at its own volume (a screen's music or effects).
//
// Playback is timed by the frame loop in real time, so `isPlaying` turns false when the clip has
// run its length (never for a looping clip) whether or not a device is open: headless runs and
// tests see the same playback as a player does. Deactivating the source stops it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A new clip takes effect at the next play; the one playing goes on.
    void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // 0 to 1 (clamped), applied at once to what is playing.
    void setVolume(float volume);
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }

    // Plays the clip from its start (restarting it if it plays); nothing without a clip.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    double time() const { return position_; }

    // Plays `clip` once beside the source's own clip, at the source's volume at this moment.
    void playOneShot(const AudioClip& clip);

protected:
    void update() override;
    void onDisable() override { stop(); }
    void onDestroy() override { stop(); }

private:
    bool ownsChannel() const;

    std::shared_ptr<AudioClip> clip_;
    // Held while it plays: a clip swapped out meanwhile must outlive its playback.
    std::shared_ptr<const AudioClip> playingClip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playing_ = false;
    double position_ = 0.0;
    int channel_ = -1;
};

// Tweens the source's volume (the source is the target: Tween::killAll(source) stops it).
inline Tween tweenVolume(AudioSource& source, float to, float duration) {
    AudioSource* s = &source;
    return tweenTo(source, [s] { return s->volume(); }, [s](float v) { s->setVolume(v); }, to, duration);
}

} // namespace engine
