#pragma once
// VideoPlayer — plays a VideoClip over its own rectangle, looping, in real time (a paused game
// does not freeze a promotion). Its pieces are children it makes the first time it plays:
// a rounded backdrop, the drops and the title. Nothing is drawn while no clip has played.
//
//   player.setClip(clip); player.stop(); player.play();
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class Image;
class Text;
struct VideoClip;

class VideoPlayer : public Component {
public:
    const std::shared_ptr<const VideoClip>& clip() const { return clip_; }
    // Takes effect at the next play.
    void setClip(std::shared_ptr<const VideoClip> clip) { clip_ = std::move(clip); }

    // Plays the clip from its start (nothing without a clip).
    void play();
    // Stops and rewinds; the last frame stays on screen.
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the loop.
    float time() const { return time_; }

protected:
    void update() override;

private:
    void build();
    void showFrame();

    std::shared_ptr<const VideoClip> clip_;
    std::shared_ptr<const VideoClip> showing_; // the clip the pieces are dressed for
    bool playing_ = false;
    float time_ = 0.0f;
    Image* backdrop_ = nullptr;
    std::vector<Image*> drops_;
    Text* title_ = nullptr;
};

} // namespace engine
