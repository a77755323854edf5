// Index of this file (sections marked "// ---- name"):
//   frame phase   the tween step installed into every Application, the one pool
//   pool          slots, ids and generations, freeing and compacting
//   stepping      the frame's step, moving a record's timeline, loops and completion
//   control       killing one tween or every tween on a target
//   sequences     adopting children, callbacks and intervals on a sequence's timeline

#include "engine/tween/TweenManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace engine {

// ---- frame phase ----------------------------------------------------------------------------

namespace {

// Float frame deltas summed into a double land a hair short of or past round durations; anything
// within this of a boundary counts as on it (a hundredth of a millisecond, far below a frame).
constexpr double kTimeEpsilon = 1e-5;

void installTweens(Application& app) {
    app.addPhaseHandler(FramePhase::Tweens,
                        [] { TweenManager::instance().step(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// Every Application steps the tweens; registered here, where the pool lives.
[[maybe_unused]] const bool g_registered =
    Application::addEngineLayer({installTweens, [] { TweenManager::instance().clear(); }});

} // namespace

TweenManager& TweenManager::instance() {
    static TweenManager manager;
    return manager;
}

// ---- pool -----------------------------------------------------------------------------------

TweenManager::Record* TweenManager::live(TweenId id) {
    if (id.index >= records_.size()) return nullptr;
    Record& record = records_[id.index];
    return record.generation == id.generation && record.state == SlotState::Alive ? &record : nullptr;
}

const TweenManager::Record* TweenManager::live(TweenId id) const {
    return const_cast<TweenManager*>(this)->live(id);
}

std::uint32_t TweenManager::allocate(Object& target, float duration, bool sequence) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
        free_.reserve(records_.size()); // so that releasing never allocates
    }
    Record& record = records_[index];
    record.state = SlotState::Alive;
    record.isSequence = sequence;
    record.target = &target;
    record.life = target.lifeToken();
    record.createdFrame = Time::frameCount();
    record.duration = duration > 0.0f ? duration : 0.0;
    record.ease = sequence ? Ease::Linear : Ease::OutQuad; // a sequence's timeline runs evenly
    active_.push_back(index);
    return index;
}

void TweenManager::release(std::uint32_t index) {
    Record& record = records_[index];
    for (const SequenceItem& item : record.items)
        if (item.child != kNone) release(item.child);
    record.items.clear(); // keeps its capacity for the slot's next sequence
    record.channel.reset();
    record.curve = nullptr;
    record.onComplete = nullptr;
    record.onUpdate = nullptr;
    record.life.reset();
    const std::uint32_t generation = record.generation + 1;
    record.state = SlotState::Free;
    record.isSequence = false;
    record.parent = kNone;
    record.target = nullptr;
    record.delay = 0.0;
    record.duration = 0.0;
    record.loops = 1;
    record.loopType = LoopType::Restart;
    record.updateType = UpdateType::Normal;
    record.relative = record.paused = record.started = record.completed = false;
    record.elapsed = 0.0;
    record.loopIndex = 0;
    record.position = -1.0;
    record.lastAt = 0.0;
    record.generation = generation ? generation : 1;
    free_.push_back(index);
}

void TweenManager::compact() {
    std::erase_if(active_, [this](std::uint32_t index) {
        Record& record = records_[index];
        if (record.state == SlotState::Free || record.parent != kNone) return true;
        if (record.state == SlotState::Dead) {
            release(index);
            return true;
        }
        return false;
    });
}

void TweenManager::clear() {
    // Children go with their sequences.
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].state != SlotState::Free && records_[i].parent == kNone) release(i);
    active_.clear();
}

std::size_t TweenManager::runningCount() const {
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [this](std::uint32_t index) {
        const Record& record = records_[index];
        return record.state == SlotState::Alive && record.parent == kNone;
    }));
}

TweenId TweenManager::createSequence(Object& owner) {
    const std::uint32_t index = allocate(owner, 0.0f, true);
    return {index, records_[index].generation};
}

// ---- stepping -------------------------------------------------------------------------------

void TweenManager::step(float deltaTime, float unscaledDeltaTime) {
    const long long frame = Time::frameCount();
    // By index: callbacks may make tweens, which join the end of the list and get their
    // zero-delta first step in this same pass.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        Record& record = records_[index];
        if (record.state != SlotState::Alive || record.parent != kNone) continue;
        if (record.life.expired()) {
            markDead(index);
            continue;
        }
        if (record.paused) continue;
        double delta = record.updateType == UpdateType::Unscaled ? unscaledDeltaTime : deltaTime;
        if (record.createdFrame == frame) delta = 0.0;
        goTo(index, record.elapsed + delta);
    }
    compact();
}

double TweenManager::fullDuration(const Record& record) {
    if (record.duration <= 0.0) return record.delay;
    if (record.loops < 0) return std::numeric_limits<double>::infinity();
    return record.delay + record.duration * record.loops;
}

void TweenManager::goTo(std::uint32_t index, double elapsed) {
    Record& record = records_[index];
    if (record.state != SlotState::Alive) return;
    if (record.life.expired()) {
        markDead(index);
        return;
    }
    // Before its start (in its delay, or not yet reached by its sequence) a tween writes
    // nothing; once started, a time before the start (a sequence rewinding) writes its start.
    const bool beforeStart = elapsed - record.delay < -kTimeEpsilon;
    const double full = fullDuration(record);
    elapsed = std::clamp(elapsed, 0.0, full);
    if (full - elapsed < kTimeEpsilon) elapsed = full;
    if (record.started && elapsed == record.elapsed) return;
    record.elapsed = elapsed;
    if (!record.started) {
        if (beforeStart) return;
        record.started = true;
        if (!record.isSequence) record.channel.get()->begin(record.relative);
    }
    const double local = std::max(elapsed - record.delay, 0.0);

    const bool finished = elapsed >= full;
    int loop = 0;
    double t = 1.0;
    if (record.duration > 0.0) {
        if (finished) {
            loop = record.loops - 1;
        } else {
            loop = static_cast<int>(std::floor((local + kTimeEpsilon) / record.duration));
            t = std::clamp((local - loop * record.duration) / record.duration, 0.0, 1.0);
        }
    }

    if (record.isSequence) {
        // Each loop passed is played to its end first, so its callbacks and children complete.
        while (record.loopIndex < loop) {
            writeAt(index, record.loopIndex, 1.0);
            if (record.state != SlotState::Alive) return;
            if (record.loopType == LoopType::Restart) {
                moveTimeline(index, 0.0, false);
                record.position = -1.0;
            }
            ++record.loopIndex;
        }
    }
    record.loopIndex = loop;
    writeAt(index, loop, t);
    if (record.state != SlotState::Alive) return;
    if (record.onUpdate) {
        record.onUpdate();
        if (record.state != SlotState::Alive) return;
    }
    if (!finished) {
        record.completed = false;
    } else if (!record.completed) {
        record.completed = true;
        runCompletion(index);
    }
}

void TweenManager::writeAt(std::uint32_t index, int loop, double t) {
    Record& record = records_[index];
    const bool backwards = record.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float forward = static_cast<float>(backwards ? 1.0 - t : t);
    const float eased = record.curve ? record.curve(forward) : evaluate(record.ease, forward);
    if (record.isSequence) moveTimeline(index, static_cast<double>(eased) * record.duration, true);
    else record.channel.get()->apply(eased);
}

void TweenManager::moveTimeline(std::uint32_t index, double to, bool fireCallbacks) {
    Record& sequence = records_[index];
    const double from = sequence.position;
    sequence.position = to;
    const std::size_t count = sequence.items.size(); // content is fixed once a sequence runs
    // Forward in the order added, so that of two children writing one value the later wins;
    // backward in reverse, so that the earliest child's start value is the one left.
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t i = to >= from ? k : count - 1 - k;
        const SequenceItem& item = sequence.items[i];
        if (item.child != kNone) {
            goTo(item.child, to - item.at);
        } else if (fireCallbacks && item.callback) {
            const bool crossed = to >= from ? (from < item.at && item.at <= to) : (to <= item.at && item.at < from);
            if (crossed) item.callback();
        }
        if (sequence.state != SlotState::Alive) return;
    }
}

void TweenManager::runCompletion(std::uint32_t index) {
    Record& record = records_[index];
    // Moved out for the call: a completion may set up a new one on the same handle.
    std::function<void()> completion = std::move(record.onComplete);
    record.onComplete = nullptr;
    if (record.parent == kNone) markDead(index);
    if (completion) completion();
    if (record.parent != kNone && !record.onComplete) record.onComplete = std::move(completion);
}

// ---- control --------------------------------------------------------------------------------

void TweenManager::kill(std::uint32_t index, bool complete) {
    Record& record = records_[index];
    if (record.state != SlotState::Alive) return;
    if (complete && record.parent == kNone && !record.life.expired()) {
        if (record.loops < 0) record.loops = record.loopIndex + 1; // endless: finish this loop
        goTo(index, fullDuration(record));
    }
    markDead(index);
}

void TweenManager::markDead(std::uint32_t index) {
    Record& record = records_[index];
    record.state = SlotState::Dead;
    for (const SequenceItem& item : record.items)
        if (item.child != kNone && records_[item.child].state == SlotState::Alive) markDead(item.child);
}

int TweenManager::killAll(const Object& target, bool complete) {
    // Children first: stopping them runs no callback, so nothing is made meanwhile.
    for (Record& record : records_)
        if (record.state == SlotState::Alive && record.parent != kNone && record.target == &target)
            record.state = SlotState::Dead;
    // Tweens made by completions below join the end of the list and are left running.
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Record& record = records_[index];
        if (record.state != SlotState::Alive || record.parent != kNone || record.target != &target) continue;
        if (record.life.expired()) continue; // an old tween whose target's memory was reused
        kill(index, complete);
        ++killed;
    }
    return killed;
}

// ---- sequences ------------------------------------------------------------------------------

TweenManager::Record* TweenManager::editableSequence(TweenId sequence) {
    Record* record = live(sequence);
    if (!record) return nullptr;
    assert(record->isSequence && "not a sequence");
    assert(!record->started && "a sequence takes no new content once it runs");
    return record->isSequence && !record->started ? record : nullptr;
}

void TweenManager::adopt(TweenId sequence, TweenId child, double at) {
    Record* owner = editableSequence(sequence);
    Record* record = live(child);
    if (!owner || !record) return;
    bool ancestor = child.index == sequence.index;
    for (std::uint32_t p = owner->parent; p != kNone && !ancestor; p = records_[p].parent) ancestor = p == child.index;
    assert(!ancestor && "a sequence cannot hold itself");
    assert(record->parent == kNone && !record->started && "a tween joins one sequence, before it runs");
    if (ancestor || record->parent != kNone || record->started) return;
    record->parent = sequence.index;
    if (record->loops < 0) record->loops = 1; // an endless tween has no place on a timeline
    at = std::max(at, 0.0);
    owner->items.push_back({at, child.index, {}});
    owner->duration = std::max(owner->duration, at + fullDuration(*record));
    owner->lastAt = at;
}

void TweenManager::addCallback(TweenId sequence, double at, std::function<void()> callback) {
    Record* owner = editableSequence(sequence);
    if (!owner) return;
    at = std::max(at, 0.0);
    owner->items.push_back({at, kNone, std::move(callback)});
    owner->duration = std::max(owner->duration, at);
}

void TweenManager::addInterval(TweenId sequence, double seconds, bool prepend) {
    Record* owner = editableSequence(sequence);
    if (!owner || seconds <= 0.0) return;
    if (prepend) {
        for (SequenceItem& item : owner->items) item.at += seconds;
        owner->lastAt += seconds;
    }
    owner->duration += seconds;
}

} // namespace engine
