#pragma once
// Time — the clock of the frame loop.
//
// Game time is real time × time scale; real time is unaffected by the scale (time scale 0 is how
// the game pauses behind a full-screen advert while the loading text keeps stepping). With a fixed
// frame delta both advance exactly that much per frame, which makes runs reproducible.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return delta_; }                 // scaled seconds of this frame
    static float unscaledDeltaTime() { return unscaledDelta_; } // real seconds of this frame
    static float timeScale() { return scale_; }
    static void setTimeScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }
    static double time() { return time_; }                      // game seconds since start
    static double realtimeSinceStartup() { return realtime_; }  // real seconds since start
    static std::int64_t frameCount() { return frames_; }

    // Called by the frame loop once per frame, before any hook runs.
    static void advance(double realDelta);
    // Back to the state at start-up (each Application starts from zero).
    static void reset();

private:
    static inline float delta_ = 0.0f;
    static inline float unscaledDelta_ = 0.0f;
    static inline float scale_ = 1.0f;
    static inline double time_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline std::int64_t frames_ = 0;
};

} // namespace engine
