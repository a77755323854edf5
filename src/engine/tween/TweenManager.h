#pragma once
// TweenManager — steps every running tween once per frame, in the frame loop's tween phase.
namespace engine {

class TweenManager {
public:
    static TweenManager& instance();
    // Advances every tween; each uses the scaled or the unscaled delta as it was set up.
    void step(float deltaTime, float unscaledDeltaTime);
    // Drops every tween (a new Application starts empty).
    void clear();
};

} // namespace engine
