/*
 * Passes enable changes and routine calls on to the world of the component's object, and keeps
 * event subscriptions. Before it is attached, a component only records its enabled flag and starts
 * no routines.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ != nullptr) object_->GetWorld().RefreshEnabled(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (object_ == nullptr || destroyed_) return {};
    // Passing this as the owner is what lets StopAllRoutines find the routine again.
    return object_->GetWorld().Routines().Start(std::move(routine), this);
}

void Component::StopAllRoutines() {
    if (object_ != nullptr) object_->GetWorld().Routines().StopOwnedBy(this);
}

void Component::Hold(Subscription subscription) {
    // A destroyed component must not keep receiving; dropping the subscription ends it.
    if (destroyed_ || !subscription.IsActive()) return;
    subscriptions_.push_back(std::move(subscription));
}

}  // namespace engine
