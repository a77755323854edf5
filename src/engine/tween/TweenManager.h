#pragma once
// TweenManager — the pool of tweens and sequences, stepped once per frame in the tween phase.
//
// Callers work with handles (Tween.h, Sequence.h) and builders (Tween.h, TransformTweens.h);
// the frame loop calls step(), and the handles point into the pool by id and generation.
//
// Timing, with a fixed frame delta:
//   * A tween made during frame N (in an update, a routine, another tween's callback) is stepped
//     in frame N's tween phase with a delta of 0: it reads its start value there (a `from` value
//     was already written when it was made; a zero-duration tween completes there). It advances
//     from frame N + 1 on. One made after the tween phase (lateUpdate), or before the first
//     frame, advances in the next frame already.
//   * The clock is a double with a 1e-5 s tolerance, so 0.5 s at 1/60 completes on the 30th
//     advancing step, not the 31st, however the float deltas round.
//   * A delay counts once, before the first loop; the start value is read when it is over.
// Ownership: every tween has a target object, held by its life token. A tween whose target is
// destroyed dies at its next step, silently (no completion). Killed and finished tweens keep
// their slot until the end of the step, so killing one from a callback is always safe.
// Cost: a steady frame allocates nothing; slots are recycled, and a channel made from lambdas
// with small captures lives in the slot itself.
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenChannel.h"
#include "engine/tween/TweenOptions.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class TweenManager {
public:
    static TweenManager& instance();

    // Advances every running tween; each uses the scaled or the unscaled delta as it was set up.
    void step(float deltaTime, float unscaledDeltaTime);
    // Drops every tween without running callbacks (a new Application starts empty).
    void clear();

    // Tweens and sequences running on their own (those inside sequences are not counted).
    std::size_t runningCount() const;

    // Kills every tween and sequence on `target`; with `complete`, each first jumps to its end
    // and runs its completion. A tween inside a sequence just stops. Returns how many ran on
    // their own.
    int killAll(const Object& target, bool complete);

    // For builders: a tween of `duration` seconds on `target`, animated by channel C(args...).
    template <typename C, typename... Args>
    TweenId createTweener(Object& target, float duration, Args&&... args) {
        const std::uint32_t index = allocate(target, duration, false);
        Record& record = records_[index];
        record.channel.emplace<C>(std::forward<Args>(args)...);
        return {index, record.generation};
    }
    TweenId createSequence(Object& owner);

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    enum class SlotState : std::uint8_t { Free, Alive, Dead };

    struct SequenceItem {
        double at = 0.0;                 // start on the sequence's timeline, seconds
        std::uint32_t child = kNone;     // a tween or sequence, or kNone for a callback
        std::function<void()> callback;
    };

    struct Record {
        std::uint32_t generation = 1;
        SlotState state = SlotState::Free;
        bool isSequence = false;
        std::uint32_t parent = kNone;    // the sequence driving it
        const Object* target = nullptr;  // compared only, never dereferenced
        std::weak_ptr<const void> life;
        long long createdFrame = 0;

        // settings
        double delay = 0.0;
        double duration = 0.0;           // one loop; a sequence's is its timeline's length
        int loops = 1;                   // -1: endless
        LoopType loopType = LoopType::Restart;
        UpdateType updateType = UpdateType::Normal;
        Ease ease = Ease::OutQuad;
        EaseCurve curve;
        bool relative = false;
        bool paused = false;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;

        // progress
        double elapsed = 0.0;            // delay included
        bool started = false;            // delay over, start value read
        bool completed = false;          // reached its end (in a sequence: until rewound)
        int loopIndex = 0;               // the loop last written

        tween_detail::ChannelSlot channel; // tweens
        std::vector<SequenceItem> items;   // sequences, in the order added
        double position = -1.0;            // sequences: timeline point last written; -1 before a loop
        double lastAt = 0.0;               // sequences: where the last tween went (join uses it)
    };

    Record* live(TweenId id);
    const Record* live(TweenId id) const;
    std::uint32_t allocate(Object& target, float duration, bool sequence);
    void release(std::uint32_t index);
    void compact();

    static double fullDuration(const Record& record);
    void kill(std::uint32_t index, bool complete);
    // Ends the tween and, for a sequence, everything in it (the slots are freed at the next step).
    void markDead(std::uint32_t index);
    // Brings the tween to `elapsed` seconds since its start, writing its value and running its
    // callbacks; a sequence moves its children along.
    void goTo(std::uint32_t index, double elapsed);
    void writeAt(std::uint32_t index, int loop, double t);
    void moveTimeline(std::uint32_t index, double to, bool fireCallbacks);
    void runCompletion(std::uint32_t index);

    // Sequence building (Sequence.cpp); each returns false when the sequence can take nothing.
    Record* editableSequence(TweenId sequence);
    void adopt(TweenId sequence, TweenId child, double at);
    void addCallback(TweenId sequence, double at, std::function<void()> callback);
    void addInterval(TweenId sequence, double seconds, bool prepend);

    // Stable addresses: a callback may make tweens (growing the pool) while its own record is
    // in use further up the stack; a deque keeps existing elements where they are.
    std::deque<Record> records_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> active_; // top-level tweens in the order made (children leave it)
};

} // namespace engine
