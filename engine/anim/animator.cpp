/*
 * Runs a state machine over clips: a routine calls Update once a frame, which steps the current
 * state's clip, poses the tree, takes at most one transition and then raises the events passed.
 * SetController checks and stores the states and parameters that the rest looks up by name. Enter
 * is the one way into a state, shared by SetController, Play and transitions, and it resets the
 * time, pass count and end flag that Update carries from frame to frame.
 */
#include "engine/anim/animator.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

bool Animator::SetController(AnimatorController controller) {
    std::set<std::string, std::less<>> names;
    for (const AnimatorState& state : controller.states) {
        if (state.name.empty() || !names.insert(state.name).second) return false;
    }
    if (controller.states.empty()) return false;
    if (!controller.defaultState.empty() && !names.contains(controller.defaultState)) return false;
    const std::set<std::string, std::less<>> triggers(controller.triggers.begin(), controller.triggers.end());
    for (const AnimatorTransition& transition : controller.transitions) {
        if (!names.contains(transition.to) || (!transition.from.empty() && !names.contains(transition.from))) return false;
        for (const AnimatorCondition& condition : transition.conditions) {
            const bool known = condition.kind == AnimatorCondition::Kind::Trigger ? triggers.contains(condition.parameter)
                                                                                   : controller.bools.contains(condition.parameter);
            if (!known) return false;
        }
    }

    // Nothing is stored until every check has passed, so a refused controller leaves the running
    // one untouched. From here on, the state names in transitions are known to exist, which is why
    // FindState results are dereferenced without a null check.
    controller_ = std::move(controller);
    hasController_ = true;
    for (AnimatorState& state : controller_.states) SortClip(state.clip);
    triggers_.clear();
    for (const std::string& trigger : controller_.triggers) triggers_[trigger] = false;
    bools_ = {controller_.bools.begin(), controller_.bools.end()};
    const std::string& first = controller_.defaultState.empty() ? controller_.states.front().name : controller_.defaultState;
    Enter(*FindState(first), 0);
    return true;
}

const AnimatorState* Animator::FindState(std::string_view name) const {
    const auto found = std::find_if(controller_.states.begin(), controller_.states.end(),
                                    [name](const AnimatorState& state) { return state.name == name; });
    return found == controller_.states.end() ? nullptr : &*found;
}

const AnimatorState* Animator::Current() const { return hasController_ ? &controller_.states[current_] : nullptr; }

std::int64_t Animator::CurrentFrame() const {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Time().frameCount : 0;
}

// `state` must be an element of controller_.states, not a copy, because its index comes from its
// address. Events before `time` are not raised.
void Animator::Enter(const AnimatorState& state, float time) {
    current_ = static_cast<std::size_t>(&state - controller_.states.data());
    passes_ = 0;
    ended_ = false;
    time_ = std::max(0.0f, time);
    // Folds a start beyond the first pass of a loop into passes and a rest: 5 seconds into a 2
    // second clip gives 2 passes and time 1, so NormalizedTime still reads 2.5.
    if (state.clip.wrapMode == WrapMode::Loop && state.clip.length > 0 && time_ >= state.clip.length) {
        const float whole = std::floor(time_ / state.clip.length);
        passes_ = static_cast<int>(whole);
        time_ -= whole * state.clip.length;
    }
    enteredInFrame_ = CurrentFrame();
    ApplyPose(state.clip, time_, GetObject());
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorState* state = FindState(name);
    if (state == nullptr) return false;
    Enter(*state, normalizedTime * state->clip.length);
    return true;
}

bool Animator::SetTrigger(std::string_view name) {
    const auto found = triggers_.find(name);
    if (found == triggers_.end()) return false;
    found->second = true;
    return true;
}

bool Animator::ResetTrigger(std::string_view name) {
    const auto found = triggers_.find(name);
    if (found == triggers_.end()) return false;
    found->second = false;
    return true;
}

bool Animator::SetBool(std::string_view name, bool value) {
    const auto found = bools_.find(name);
    if (found == bools_.end()) return false;
    found->second = value;
    return true;
}

std::optional<bool> Animator::GetBool(std::string_view name) const {
    const auto found = bools_.find(name);
    return found == bools_.end() ? std::nullopt : std::optional(found->second);
}

std::string_view Animator::CurrentState() const {
    const AnimatorState* state = Current();
    return state != nullptr ? std::string_view(state->name) : std::string_view();
}

float Animator::NormalizedTime() const {
    const AnimatorState* state = Current();
    if (state == nullptr) return 0;
    // A clip without length counts as finished, so exit times up to 1 have come at once.
    if (state->clip.length <= 0) return 1;
    return static_cast<float>(passes_) + time_ / state->clip.length;
}

// A transition without conditions holds, leaving only its exit time to delay it.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (condition.kind == AnimatorCondition::Kind::Trigger) {
            const auto found = triggers_.find(condition.parameter);
            if (found == triggers_.end() || !found->second) return false;
        } else {
            const auto found = bools_.find(condition.parameter);
            const bool wanted = condition.kind == AnimatorCondition::Kind::If;
            if (found == bools_.end() || found->second != wanted) return false;
        }
    }
    return true;
}

const AnimatorTransition* Animator::PickTransition() const {
    const std::string_view current = CurrentState();
    const auto allowed = [&](const AnimatorTransition& transition) {
        // Passes add up in NormalizedTime, so an exit time of 1.5 on a loop comes halfway through
        // the second pass and stays reached afterwards.
        return ConditionsHold(transition) && (!transition.exitTime || NormalizedTime() >= *transition.exitTime);
    };
    for (const AnimatorTransition& transition : controller_.transitions) {
        // The current state is left out as a target; otherwise a bool that stays set would restart
        // it at every step. A transition that names its own state in `from` may still restart it.
        if (transition.from.empty() && transition.to != current && allowed(transition)) return &transition;
    }
    for (const AnimatorTransition& transition : controller_.transitions) {
        if (transition.from == current && allowed(transition)) return &transition;
    }
    return nullptr;
}

void Animator::Update(double deltaSeconds) {
    const AnimatorState* state = Current();
    if (state == nullptr) return;
    // A state entered in this frame already shows its first pose; it moves from the next frame.
    const double frameDelta = enteredInFrame_ == CurrentFrame() ? 0.0 : deltaSeconds;
    // A negative speed gives 0, so the clip stands still instead of running backwards.
    const float delta = static_cast<float>(std::max(0.0, frameDelta * state->speed));
    const ClipStep step = StepClip(state->clip, time_, delta, ended_);
    time_ = step.time;
    passes_ += step.loops;
    ended_ = ended_ || step.ended;
    ApplyPose(state->clip, time_, GetObject());

    // Picked after the time has moved, so an exit time reached in this step counts. Just the
    // triggers this transition names are used up; others stay set for a later step. The events in
    // `step` are copies from the state being left, so listeners may already see the new state as
    // current.
    if (const AnimatorTransition* transition = PickTransition()) {
        for (const AnimatorCondition& condition : transition->conditions) {
            if (condition.kind == AnimatorCondition::Kind::Trigger) triggers_[condition.parameter] = false;
        }
        Enter(*FindState(transition->to), 0);
    }
    // Raised last: a listener may set parameters or play states.
    for (const AnimationEvent& event : step.events) AnimationEventRaised.Invoke(event);
}

Routine Animator::Run() {
    while (true) {
        // Waits first, so enabling does not step the clip until the next frame.
        co_await NextFrame{};
        Update(GetEngine().Time().deltaTime);
    }
}

void Animator::OnEnable() { stepper_ = StartRoutine(Run()); }

// Stops the stepping but keeps state, time and parameters, so enabling again carries on from the
// same point.
void Animator::OnDisable() { stepper_.Stop(); }

}  // namespace engine
