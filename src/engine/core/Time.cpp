/*
 * Steps the frame clocks: a 0.02 s frame at scale 0.5 adds 0.02 to real time and 0.01 to game
 * time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::advance(double realDelta) {
    // A negative delta counts as zero, so neither clock runs backwards.
    if (realDelta < 0.0) realDelta = 0.0;
    unscaledDelta_ = static_cast<float>(realDelta);
    delta_ = static_cast<float>(realDelta * scale_);
    realtime_ += realDelta;
    time_ += realDelta * scale_;
    ++frames_;
}

void Time::reset() {
    delta_ = unscaledDelta_ = 0.0f;
    scale_ = 1.0f;
    time_ = realtime_ = 0.0;
    frames_ = 0;
}

} // namespace engine
