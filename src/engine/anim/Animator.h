#pragma once
// Animator — plays an AnimatorController on a UI object: parameters set by code pick the state,
// the state's clip moves the object's elements, and the clip's events call methods by name.
//
//   static const int STATE = engine::Animator::stringToHash("BubbleState");
//   auto& animator = bubbles.addComponent<engine::Animator>(controller);
//   animator.setEventReceiver("playMsgSound", [this] { playMsgSound(); });
//   animator.setInteger(STATE, 1);   // the next frame's step takes the transition
//
// It steps after the frame's updates, routines and tweens (late update), so a parameter set in any
// of them is seen the same frame and its pose is the one drawn. A property that the playing state
// does not key returns to the value it had when the animator first played (so a state that shows
// nothing needs no tracks); during a transition the two states' values are blended.
//
// Events of the playing state fire once each time its playhead passes them: a long frame that
// jumps over several fires each once, in time order, after the pose is applied. A receiver may
// set parameters (seen at the next step). An event with no receiver logs one line, once.
// Setting an unknown parameter logs one line and changes nothing. Enabling the animator again
// restarts it in the default state with its parameters at their defaults.
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;
class Transform;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : controller_(std::move(controller)) {}

    // The id of a parameter name (FNV-1a, 32 bits): ids are what the setters take.
    static int stringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Starts the new controller from its default state at the next step.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void setInteger(int id, int value);
    void setFloat(int id, float value);
    void setBool(int id, bool value);
    // A trigger stays set until a transition that tests it fires (or resetTrigger).
    void setTrigger(int id);
    void resetTrigger(int id);
    int getInteger(int id) const;
    float getFloat(int id) const;
    bool getBool(int id) const; // also: whether a trigger is set

    // Method name → what an event of that name calls.
    void setEventReceiver(std::string method, std::function<void()> receiver);

    // The playing state's name ("" before the first step); a transition's destination while it blends.
    const std::string& currentStateName() const;
    bool isInTransition() const { return previous_.state >= 0; }
    // Seconds the playing state has played.
    float stateTime() const { return current_.playhead; }

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    struct Playing {
        int state = -1;
        float playhead = 0.0f; // seconds since the state began, not wrapped
    };
    // One animated property of one element, and the value it had before any clip moved it.
    // Held weakly: an animated element may be destroyed before its animator.
    struct Binding {
        Ref<Transform> target;
        Ref<RectTransform> rect; // the target as a UI rectangle, if it is one
        Ref<Graphic> graphic;    // its graphic, for alpha
        AnimProperty property = AnimProperty::PositionX;
        float restValue = 0.0f;
        std::vector<const AnimTrack*> trackOfState; // per state, null where the state leaves it alone
    };

    void step(float dt);
    void bind();
    void restart();
    bool conditionsHold(const AnimTransition& transition) const;
    void startTransition(const AnimTransition& transition);
    void collectEvents(float from, float to);
    void applyPose();
    float sampleState(const Binding& binding, const Playing& playing) const;
    const AnimationClip& clipOf(int state) const;
    float* value(int id, AnimParameterType type, bool writing);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> values_; // per parameter of the controller
    std::vector<Binding> bindings_;
    bool bound_ = false;
    Playing current_;
    Playing previous_; // state = -1 when no transition blends
    float blend_ = 1.0f;
    float blendDuration_ = 0.0f;
    struct Receiver {
        std::string method;
        std::function<void()> call; // empty: none was set, and that was logged
    };
    std::vector<Receiver> receivers_;
    std::vector<const AnimEvent*> dueEvents_;
};

} // namespace engine
