#pragma once
// A state machine animator: plays the clip of its current state on its object's tree and moves
// between states when the transitions of its controller (animator_controller.h) allow. Moved on
// by the frame clock like the clip player (clip_player.h): each frame, after every component's
// update, the state's time advances by the frame's scaled delta times the state's speed, its
// pose is applied, the events it passed are raised, and then at most one transition is taken:
// the first whose conditions hold and whose exit time has come, transitions from any state
// before those from the current one, each group in the controller's order. A state entered
// starts at time 0 and shows its first pose at once.
//
// A state whose clip plays once holds its last pose when the clip has ended and raises its end
// events once; a looping clip starts over. Triggers stay set until a transition uses them or
// they are reset.

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Animator : public Component {
public:
    // Takes the controller and enters its default state. False (and nothing changes) when a
    // state name is repeated or empty, or the default state or a transition names an unknown
    // state or parameter.
    bool SetController(AnimatorController controller);

    // Enters the state at once at `normalizedTime` (1 = its clip's end) and shows that pose.
    // False for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Runs one animation step now with the given time step (0 just applies the current pose and
    // looks at the transitions).
    void Update(double deltaSeconds);

    // False for a parameter the controller does not declare.
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    bool SetBool(std::string_view name, bool value);
    std::optional<bool> GetBool(std::string_view name) const;

    // The current state's name; empty without a controller.
    std::string_view CurrentState() const;
    bool IsInState(std::string_view name) const { return !name.empty() && CurrentState() == name; }
    // Time in the current state in passes through its clip (beyond 1 once a clip has ended or looped).
    float NormalizedTime() const;

    // Raised for each event the current state's clip passes, after its pose was applied.
    Event<const AnimationEvent&> AnimationEventRaised;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const AnimatorState* Current() const;
    const AnimatorState* FindState(std::string_view name) const;
    void Enter(const AnimatorState& state, float time);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    const AnimatorTransition* PickTransition() const;
    std::int64_t CurrentFrame() const;
    Routine Run();

    AnimatorController controller_;
    bool hasController_ = false;
    std::size_t current_ = 0;
    float time_ = 0;      // seconds into the clip's current pass
    int passes_ = 0;      // completed passes of a looping clip
    bool ended_ = false;  // a clip played once has raised its end events
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::int64_t enteredInFrame_ = -1;
    RoutineHandle stepper_;
};

}  // namespace engine
