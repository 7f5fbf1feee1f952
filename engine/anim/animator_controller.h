#pragma once
// The data of a state machine animator (animator.h): named states that each play a clip, the
// parameters game code sets, and the transitions between states those parameters drive.
//
//   AnimatorController slider;
//   slider.states = {{"SliderDeactivation", offClip}, {"SliderActivation", onClip}};
//   slider.defaultState = "SliderDeactivation";
//   slider.bools = {{"activated", false}};
//   slider.transitions = {
//       {.from = "SliderDeactivation", .to = "SliderActivation", .conditions = {{AnimatorCondition::Kind::If, "activated"}}},
//       {.from = "SliderActivation", .to = "SliderDeactivation", .conditions = {{AnimatorCondition::Kind::IfNot, "activated"}}},
//   };

#include "engine/anim/animation_clip.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AnimatorState {
    std::string name{};
    AnimationClip clip{};
    float speed = 1;  // multiplies the frame time
};

struct AnimatorCondition {
    enum class Kind {
        Trigger,  // the trigger is set; taking the transition clears it
        If,       // the bool is true
        IfNot,    // the bool is false
    };
    Kind kind = Kind::Trigger;
    std::string parameter{};
};

struct AnimatorTransition {
    std::string from{};  // empty: from any state (never into the state it is in)
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold
    // Taken only once the state's normalized time (1 = one pass through its clip) has reached
    // this; none: at any time.
    std::optional<float> exitTime{};
};

struct AnimatorController {
    std::vector<AnimatorState> states;
    std::string defaultState;  // entered first; the first state when empty
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> triggers;
    std::map<std::string, bool> bools;  // with their starting values
};

}  // namespace engine
