/*
 * Moves one clip at a time along the frame clock and poses the owner's tree with it. The routine
 * begun in OnEnable calls Advance once per frame, which steps the current clip, applies its pose,
 * hands over to the queue when it ends and then raises the passed events. The current clip and the
 * queued ones are held by name and looked up again through Find, because adding a clip may
 * reallocate the list and invalidate pointers into it.
 */
#include "engine/anim/clip_player.h"

#include "engine/core/engine.h"

#include <algorithm>

namespace engine {

void ClipPlayer::AddClip(AnimationClip clip) {
    SortClip(clip);
    // Replacing keeps the stored time, and since the name is the same, the current and queued
    // entries still match it.
    if (ClipState* existing = Find(clip.name)) {
        existing->clip = std::move(clip);
        return;
    }
    clips_.push_back({std::move(clip), 0});
}

bool ClipPlayer::HasClip(std::string_view name) const { return Find(name) != nullptr; }

ClipPlayer::ClipState* ClipPlayer::Find(std::string_view name) {
    const auto found = std::find_if(clips_.begin(), clips_.end(), [name](const ClipState& s) { return s.clip.name == name; });
    return found == clips_.end() ? nullptr : &*found;
}

const ClipPlayer::ClipState* ClipPlayer::Find(std::string_view name) const {
    return const_cast<ClipPlayer*>(this)->Find(name);
}

// Without an engine this is 0. The start marker begins at -1, so it equals no frame until a clip
// has been started.
std::int64_t ClipPlayer::CurrentFrame() const {
    Engine* engine = Engine::Current();
    return engine != nullptr ? engine->Time().frameCount : 0;
}

void ClipPlayer::Start(ClipState& state) {
    current_ = state.clip.name;
    playing_ = true;
    startedInFrame_ = CurrentFrame();
    ApplyPose(state.clip, state.time, GetObject());
}

// The queue is dropped even when the named clip is already playing, though that clip itself is not
// restarted. Switching clips resets the time of the one left behind, so playing it later begins at
// 0 again.
bool ClipPlayer::Play(std::string_view name) {
    ClipState* state = Find(name);
    if (state == nullptr) return false;
    queue_.clear();
    if (IsPlaying(name)) return true;
    if (ClipState* previous = playing_ ? Find(current_) : nullptr) previous->time = 0;
    Start(*state);
    return true;
}

bool ClipPlayer::Play() { return !defaultClip.empty() && Play(defaultClip); }

bool ClipPlayer::PlayQueued(std::string_view name) {
    if (Find(name) == nullptr) return false;
    if (!playing_) return Play(name);
    queue_.emplace_back(name);
    return true;
}

void ClipPlayer::Stop() {
    playing_ = false;
    queue_.clear();
    // Covers idle clips too, since SetTime can have moved any of them.
    for (ClipState& state : clips_) state.time = 0;
}

void ClipPlayer::Rewind() {
    for (ClipState& state : clips_) state.time = 0;
    // Going through Start shows the first pose now and marks this frame as the starting one, so
    // the clip holds still until the next frame. The queue is kept.
    if (ClipState* state = playing_ ? Find(current_) : nullptr) Start(*state);
}

std::optional<float> ClipPlayer::Length(std::string_view name) const {
    const ClipState* state = Find(name);
    return state != nullptr ? std::optional(state->clip.length) : std::nullopt;
}

std::optional<float> ClipPlayer::Time(std::string_view name) const {
    const ClipState* state = Find(name);
    return state != nullptr ? std::optional(state->time) : std::nullopt;
}

// For a clip that is not playing, this only changes where its next Play begins; the pose is left
// alone.
bool ClipPlayer::SetTime(std::string_view name, float seconds) {
    ClipState* state = Find(name);
    if (state == nullptr) return false;
    state->time = std::max(0.0f, seconds);
    if (IsPlaying(name)) ApplyPose(state->clip, state->time, GetObject());
    return true;
}

bool ClipPlayer::SkipToEnd(std::string_view name) {
    const ClipState* state = Find(name);
    return state != nullptr && SetTime(name, state->clip.length);
}

void ClipPlayer::Advance(double deltaSeconds) {
    ClipState* state = playing_ ? Find(current_) : nullptr;
    if (state == nullptr) {
        playing_ = false;
        return;
    }
    // A clip started in this frame already shows its first pose; it moves from the next frame.
    const float delta = startedInFrame_ == CurrentFrame() ? 0.0f : static_cast<float>(deltaSeconds);
    const ClipStep step = StepClip(state->clip, state->time, delta);
    if (step.ended) {
        ApplyPose(state->clip, state->clip.length, GetObject());
        // Time past the end is not carried over: with length 1, time 0.9 and delta 0.2, the extra
        // 0.1 is dropped and the next clip begins at its own stored time.
        state->time = 0;
        playing_ = false;
        while (!queue_.empty() && !playing_) {
            // The name is moved out first, as pop_front destroys the string it came from.
            const std::string next = std::move(queue_.front());
            queue_.pop_front();
            if (ClipState* queued = Find(next)) Start(*queued);
        }
    } else {
        state->time = step.time;
        ApplyPose(state->clip, state->time, GetObject());
    }
    // Raised last: a listener may start, stop or queue clips.
    for (const AnimationEvent& event : step.events) AnimationEventRaised.Invoke(event);
}

Routine ClipPlayer::Run() {
    while (true) {
        co_await NextFrame{};
        Advance(GetEngine().Time().deltaTime);
    }
}

void ClipPlayer::OnEnable() { stepper_ = StartRoutine(Run()); }

void ClipPlayer::OnDisable() { stepper_.Stop(); }

}  // namespace engine
