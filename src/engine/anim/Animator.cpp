/*
 * Steps a state machine once per late update and writes the playing clip's values to the animated
 * objects. A step takes at most one transition, moves the playheads, gathers the events passed,
 * writes the pose and only then calls receivers. Parameter values are kept as floats, at the same
 * index as in the controller's list. Bindings point to tracks inside the controller, so setting a
 * controller drops them; a restart keeps them, and with them the rest values read when they were
 * made.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A loop count beyond which a frame is not worth replaying event by event (a stall of minutes).
constexpr int MAX_LOOPS_PER_STEP = 64;

// Takes one segment per turn: "A/B" looks for A from root, then for B from A. An empty path gives
// root itself, and a segment that is not found ends the walk with null.
Transform* findPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        at = at->find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Found once when the animator binds, as a frame writes every binding.
struct Target {
    Transform& t;
    RectTransform* rect;
    Graphic* graphic;
};

float readProperty(const Target& target, AnimProperty property) {
    const Transform& t = target.t;
    switch (property) {
    case AnimProperty::PositionX: return target.rect ? target.rect->anchoredPosition().x : t.localPosition().x;
    case AnimProperty::PositionY: return target.rect ? target.rect->anchoredPosition().y : t.localPosition().y;
    case AnimProperty::Scale: return t.localScale().x;
    case AnimProperty::Rotation: return t.localEulerAngles().z;
    case AnimProperty::Alpha: return target.graphic ? target.graphic->alpha() : 1.0f;
    case AnimProperty::Active: return t.gameObject().activeSelf() ? 1.0f : 0.0f;
    }
    return 0.0f;
}

// Position and rotation are read, changed in one component and written back, so separate tracks
// for x and y on one element do not undo each other. Active turns on from 0.5 up and is set only
// when it differs, as this runs every step.
void writeProperty(const Target& target, AnimProperty property, float v) {
    Transform& t = target.t;
    switch (property) {
    case AnimProperty::PositionX:
    case AnimProperty::PositionY: {
        const bool x = property == AnimProperty::PositionX;
        if (target.rect) {
            glm::vec2 p = target.rect->anchoredPosition();
            (x ? p.x : p.y) = v;
            target.rect->setAnchoredPosition(p);
        } else {
            glm::vec3 p = t.localPosition();
            (x ? p.x : p.y) = v;
            t.setLocalPosition(p);
        }
        break;
    }
    case AnimProperty::Scale: t.setLocalScale({v, v, t.localScale().z}); break;
    case AnimProperty::Rotation: {
        glm::vec3 e = t.localEulerAngles();
        e.z = v;
        t.setLocalEulerAngles(e);
        break;
    }
    case AnimProperty::Alpha:
        if (target.graphic) target.graphic->setAlpha(v);
        break;
    case AnimProperty::Active:
        if (t.gameObject().activeSelf() != (v >= 0.5f)) t.gameObject().setActive(v >= 0.5f);
        break;
    }
}

} // namespace

// The cast to unsigned char keeps bytes above 0x7f from being sign-extended, so an id is the same
// whether char is signed or not. Ids may be negative; a sign test cannot tell a valid one.
int Animator::stringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    bindings_.clear();
    bound_ = false;
    restart();
}

// Leaves the state at -1, which makes the next step enter the default state. Bindings stay, so
// rest values are not read again from a half-played pose.
void Animator::restart() {
    values_.clear();
    if (controller_)
        for (const AnimParameter& p : controller_->parameters) values_.push_back(p.defaultValue);
    current_ = {};
    previous_ = {};
    blend_ = 1.0f;
}

void Animator::onEnable() { restart(); }

// Null means no controller, an unknown id or another type. Only writers log it, as getBool() tries
// two types in turn.
float* Animator::value(int id, AnimParameterType type, bool writing) {
    const int index = controller_ ? controller_->findParameter(id) : -1;
    if (index < 0 || controller_->parameters[static_cast<std::size_t>(index)].type != type) {
        if (writing)
            Log::warningf("Animator on {}: no parameter of that type with id {}", gameObject().name(), id);
        return nullptr;
    }
    // The constructor stores a controller without filling values_, so a call made before the first
    // restart fills in the defaults here; the index below would otherwise be out of range.
    if (values_.size() != controller_->parameters.size()) restart();
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::setInteger(int id, int v) { if (float* p = value(id, AnimParameterType::Int, true)) *p = static_cast<float>(v); }
void Animator::setFloat(int id, float v) { if (float* p = value(id, AnimParameterType::Float, true)) *p = v; }
void Animator::setBool(int id, bool v) { if (float* p = value(id, AnimParameterType::Bool, true)) *p = v ? 1.0f : 0.0f; }
void Animator::setTrigger(int id) { if (float* p = value(id, AnimParameterType::Trigger, true)) *p = 1.0f; }
void Animator::resetTrigger(int id) { if (float* p = value(id, AnimParameterType::Trigger, true)) *p = 0.0f; }

int Animator::getInteger(int id) const {
    const float* p = const_cast<Animator*>(this)->value(id, AnimParameterType::Int, false);
    return p ? static_cast<int>(*p) : 0;
}
float Animator::getFloat(int id) const {
    const float* p = const_cast<Animator*>(this)->value(id, AnimParameterType::Float, false);
    return p ? *p : 0.0f;
}
bool Animator::getBool(int id) const {
    auto* self = const_cast<Animator*>(this);
    const float* p = self->value(id, AnimParameterType::Bool, false);
    if (!p) p = self->value(id, AnimParameterType::Trigger, false);
    return p && *p != 0.0f;
}

// A name has one receiver and setting it again replaces it. That includes the empty entry step()
// leaves after its warning, so a receiver set late is still called from then on.
void Animator::setEventReceiver(std::string method, std::function<void()> receiver) {
    for (Receiver& r : receivers_)
        if (r.method == method) {
            r.call = std::move(receiver);
            return;
        }
    receivers_.push_back({std::move(method), std::move(receiver)});
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_ || current_.state < 0) return none;
    return controller_->states[static_cast<std::size_t>(current_.state)].name;
}

const AnimationClip& Animator::clipOf(int state) const {
    return controller_->clips[static_cast<std::size_t>(controller_->states[static_cast<std::size_t>(state)].clip)];
}

void Animator::lateUpdate() { step(Time::deltaTime()); }

// Makes one binding for each pair of element and property, shared by the states that key it. A
// missing target is logged and skipped, and is not looked up again until a controller is set.
void Animator::bind() {
    bound_ = true;
    const auto& states = controller_->states;
    for (std::size_t s = 0; s < states.size(); ++s) {
        for (const AnimTrack& track : clipOf(static_cast<int>(s)).tracks) {
            Transform* target = findPath(transform(), track.target);
            if (!target) {
                Log::warningf("Animator on {}: clip {} keys \"{}\", which is not there", gameObject().name(),
                              clipOf(static_cast<int>(s)).name, track.target);
                continue;
            }
            auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
                return b.target.get() == target && b.property == track.property;
            });
            if (it == bindings_.end()) {
                const Target found{*target, dynamic_cast<RectTransform*>(target), target->gameObject().getComponent<Graphic>()};
                bindings_.push_back({Ref<Transform>(target), Ref<RectTransform>(found.rect), Ref<Graphic>(found.graphic),
                                     track.property, readProperty(found, track.property),
                                     std::vector<const AnimTrack*>(states.size(), nullptr)});
                it = bindings_.end() - 1;
            }
            // If a clip keys the same property of one element twice, the later track wins.
            it->trackOfState[s] = &track;
        }
    }
}

bool Animator::conditionsHold(const AnimTransition& t) const {
    // exitTime is a fraction of the clip and the playhead is not wrapped: on a 2 s clip, 0.5 waits
    // for 1 s and 1.5 for 3 s, halfway through a second loop. A clip of no length meets it at
    // once.
    if (t.exitTime >= 0.0f) {
        const float length = clipOf(current_.state).duration;
        if (length > 0.0f ? current_.playhead < t.exitTime * length : false) return false;
    }
    for (const AnimCondition& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        bool holds = false;
        switch (c.mode) {
        case AnimConditionMode::Equals: holds = v == c.threshold; break;
        case AnimConditionMode::NotEqual: holds = v != c.threshold; break;
        case AnimConditionMode::Greater: holds = v > c.threshold; break;
        case AnimConditionMode::Less: holds = v < c.threshold; break;
        case AnimConditionMode::If: holds = v != 0.0f; break;
        case AnimConditionMode::IfNot: holds = v == 0.0f; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::startTransition(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions)
        if (controller_->parameters[static_cast<std::size_t>(c.parameter)].type == AnimParameterType::Trigger)
            values_[static_cast<std::size_t>(c.parameter)] = 0.0f;
    // With a duration the old state plays on in previous_ while blend_ climbs from 0; without one
    // the switch is immediate. So previous_ is set only when blendDuration_ is above 0, and step()
    // divides by it only then.
    previous_ = t.duration > 0.0f ? current_ : Playing{};
    current_ = {t.to, 0.0f};
    blendDuration_ = t.duration;
    blend_ = t.duration > 0.0f ? 0.0f : 1.0f;
}

void Animator::collectEvents(float from, float to) {
    const AnimationClip& clip = clipOf(current_.state);
    if (clip.events.empty()) return;
    if (!clip.loop) {
        for (const AnimEvent& e : clip.events)
            if (e.time >= from && e.time < to) dueEvents_.push_back(&e);
        // The playhead holds at the end of a clip that does not loop: an event on its last
        // instant fires when the playhead first reaches it.
        return;
    }
    // Each loop's events are laid out in unwrapped time. With a 2 s clip, an event at 0.5 and a
    // span from 1.5 to 4.75, loops 0 to 2 put it at 0.5, 2.5 and 4.5, and the last two fire.
    const float length = clip.duration;
    const int first = static_cast<int>(std::floor(from / length));
    const int last = std::min(static_cast<int>(std::floor(to / length)), first + MAX_LOOPS_PER_STEP);
    for (int loop = first; loop <= last; ++loop)
        for (const AnimEvent& e : clip.events) {
            const float at = static_cast<float>(loop) * length + e.time;
            if (at >= from && at < to) dueEvents_.push_back(&e);
        }
}

float Animator::sampleState(const Binding& b, const Playing& playing) const {
    const AnimTrack* track = b.trackOfState[static_cast<std::size_t>(playing.state)];
    if (!track) return b.restValue;
    const AnimationClip& clip = clipOf(playing.state);
    // A playhead of 5 s in a 2 s clip samples at 1 s if it loops and holds at 2 s if it does not.
    const float t = clip.loop ? std::fmod(playing.playhead, clip.duration) : std::min(playing.playhead, clip.duration);
    return track->sample(t);
}

void Animator::applyPose() {
    for (const Binding& b : bindings_) {
        Transform* target = b.target.get();
        if (!target) continue;
        float v = sampleState(b, current_);
        if (previous_.state >= 0) {
            const float from = sampleState(b, previous_);
            // A flag has no halfway value, so Active switches at the middle of the blend. Other
            // values mix linearly: from 10 to 20 at a blend of 0.25 gives 12.5.
            v = b.property == AnimProperty::Active ? (blend_ < 0.5f ? from : v) : from + (v - from) * blend_;
        }
        writeProperty({*target, b.rect.get(), b.graphic.get()}, b.property, v);
    }
}

void Animator::step(float dt) {
    if (!controller_) return;
    // The events called below point into this controller, and the copy keeps them alive until the
    // loop ends.
    const std::shared_ptr<const AnimatorController> playing = controller_; // a receiver may swap it
    if (values_.size() != controller_->parameters.size()) restart();
    if (!bound_) bind();
    if (current_.state < 0) current_ = {controller_->defaultState, 0.0f};
    // While a blend runs no transition is tested, so a trigger set meanwhile waits for its end.
    // Otherwise the first that holds, in list order, wins.
    if (previous_.state < 0) {
        for (const AnimTransition& t : controller_->transitions) {
            // A transition from any state skips the one already playing; if its condition stayed
            // true, it would otherwise restart that state again and again.
            const bool fromHere = t.from == current_.state || (t.from < 0 && t.to != current_.state);
            if (fromHere && conditionsHold(t)) {
                startTransition(t);
                break;
            }
        }
    }
    // Events fire on the half-open span [playhead, playhead + dt): a state entered this step
    // fires its events at 0 now, and no event fires twice on the border of two steps.
    const float from = current_.playhead;
    current_.playhead += dt;
    if (previous_.state >= 0) {
        previous_.playhead += dt;
        // With a duration of 0.5 s, a step of 0.1 s adds 0.2. Once full, the old state is dropped
        // before the pose is written.
        blend_ = std::min(1.0f, blend_ + dt / blendDuration_);
        if (blend_ >= 1.0f) previous_ = {};
    }
    dueEvents_.clear();
    collectEvents(from, current_.playhead);
    applyPose();

    // Receivers run last, so one that sets a parameter or disables this animator finds it at rest.
    const std::vector<const AnimEvent*> due = dueEvents_;
    for (const AnimEvent* e : due) {
        auto it = std::find_if(receivers_.begin(), receivers_.end(), [&](const Receiver& r) { return r.method == e->method; });
        if (it == receivers_.end()) {
            Log::warningf("Animator on {}: no receiver for the event \"{}\"", gameObject().name(), e->method);
            receivers_.push_back({e->method, nullptr});
        } else if (it->call) {
            // The receiver may call setEventReceiver(), which can replace this function or move
            // the whole list while it runs; the copy outlives both.
            const std::function<void()> call = it->call;
            call();
        }
    }
}

} // namespace engine
