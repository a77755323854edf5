#pragma once
// AnimatorController — the data an Animator plays: parameters, states each playing a clip of
// keyed tracks, and the transitions between them. Made once (read from a JSON file of assets/)
// and shared by every Animator that plays it.
//
// A clip's track keys one property of one UI element found by its path of child names under the
// animated object ("" = the object itself, "Bubble/Text"): its anchored x or y (a plain
// transform's local x or y), its uniform scale, its rotation about z (degrees), its graphic's
// alpha, or whether it is active (on from 0.5 up). Values between keys are interpolated, shaped by
// the easing named on the key they move into. Events call a method by name when the clip's
// playhead passes their time.
//
// Transitions are checked in order, those from "any" state first; one fires when all its
// conditions hold (and the clip has played `exitTime` of its length, when given), and blends the
// old state's pose into the new one over `duration` seconds. The triggers it tested are consumed.
//
// The file, in short (see assets/anim/ for whole ones):
//   { "parameters": [ { "name": "BubbleState", "type": "int", "default": 0 } ],
//     "clips": { "Pop": { "duration": 0.4, "loop": false,
//                         "tracks": [ { "target": "Bubble", "property": "scale",
//                                       "keys": [ [0, 0], [0.3, 1, "outBack"] ] } ],
//                         "events": [ { "time": 0, "method": "playMsgSound" } ] } },
//     "states": [ { "name": "Hidden", "clip": "Hide" }, { "name": "Shown", "clip": "Pop" } ],
//     "defaultState": "Hidden",
//     "transitions": [ { "from": "any", "to": "Shown", "duration": 0.1,
//                        "conditions": [ { "parameter": "BubbleState", "mode": "equals", "value": 1 } ] } ] }
// Parameter types: "int", "float", "bool", "trigger". Condition modes: "equals", "notEqual",
// "greater", "less" (int and float; float has no equality), "if", "ifNot" (bool; a trigger: "if").
#include "engine/tween/Ease.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimProperty { PositionX, PositionY, Scale, Rotation, Alpha, Active };
enum class AnimParameterType { Int, Float, Bool, Trigger };
enum class AnimConditionMode { Equals, NotEqual, Greater, Less, If, IfNot };

struct AnimKey {
    float time = 0.0f;
    float value = 0.0f;
    Ease ease = Ease::Linear; // the motion from the previous key into this one
};

struct AnimTrack {
    std::string target; // path of child names; "" = the animated object
    AnimProperty property = AnimProperty::PositionX;
    std::vector<AnimKey> keys; // sorted by time, at least one
    // The value at `time` (held before the first key and after the last).
    float sample(float time) const;
};

struct AnimEvent {
    float time = 0.0f;
    std::string method;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f; // seconds; at least the last key's time
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events; // sorted by time
};

struct AnimParameter {
    std::string name;
    int id = 0; // Animator::stringToHash(name)
    AnimParameterType type = AnimParameterType::Int;
    float defaultValue = 0.0f; // ints and bools as numbers
};

struct AnimCondition {
    int parameter = 0; // index into parameters
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0.0f;
};

struct AnimTransition {
    int from = -1; // state index; -1 = any state (never into the state it is in)
    int to = 0;
    float duration = 0.0f;
    float exitTime = -1.0f; // share of the clip played before it may fire; < 0 = none
    std::vector<AnimCondition> conditions;
};

struct AnimState {
    std::string name;
    int clip = 0; // index into clips
};

struct AnimatorController {
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimState> states; // at least one
    int defaultState = 0;
    std::vector<AnimTransition> transitions;

    int findParameter(int id) const;          // index, or -1
    int findState(std::string_view name) const; // index, or -1

    // Reads a controller file; null with `error` = "FILE: field: expected ..., found ..." when the
    // file is missing, malformed or names something it does not hold.
    static std::shared_ptr<AnimatorController> load(const std::filesystem::path& file, std::string& error);
    // The same from text; `sourceName` stands for the file in messages.
    static std::shared_ptr<AnimatorController> parse(std::string_view text, std::string_view sourceName,
                                                     std::string& error);
};

} // namespace engine
