#pragma once
// Plays animation clips (animation_clip.h) on its object's tree, one clip at a time, moved on
// by the frame clock: each frame, after every component's update, the playing clip advances by
// the frame's scaled delta, its pose is applied and the events it passed are raised. A clip
// started during a frame shows its first pose at once and advances from the next frame on, so
// headless and windowed runs play exactly alike.
//
//   ClipPlayer* player = object->AddComponent<ClipPlayer>();
//   player->AddClip(flyIn);
//   player->Play("flyIn");
//   player->PlayQueued("hover");         // starts when flyIn has ended
//
// A clip played once ends in the frame its time reaches its length: the last pose stays, its
// end events are raised, its time goes back to 0 and the next queued clip, if any, starts at
// once; otherwise the player stops. A looping clip never ends, so clips queued behind it wait.
// A disabled player keeps its state and goes on when enabled again.

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipPlayer : public Component {
public:
    // The clip Play() without a name plays.
    std::string defaultClip;

    // Adds the clip, or replaces the one of the same name (a playing one goes on with the new data).
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const;

    // Starts the clip from its current time (0 unless set), stopping any other clip and
    // dropping the queue. A clip that is already playing goes on where it is. False (and nothing
    // changes) for an unknown clip.
    bool Play(std::string_view name);
    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the clip after the playing one and those queued before it have ended; at once when
    // nothing plays. False for an unknown clip.
    bool PlayQueued(std::string_view name);
    // Stops playing, drops the queue and sets every clip's time back to 0; the pose stays.
    void Stop();
    // Sets every clip's time back to 0; a playing clip goes on from its start.
    void Rewind();

    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    // The playing clip's name; empty when nothing plays.
    std::string_view CurrentClip() const { return playing_ ? std::string_view(current_) : std::string_view(); }

    // nullopt for an unknown clip.
    std::optional<float> Length(std::string_view name) const;
    std::optional<float> Time(std::string_view name) const;
    // Moves a clip's time (negative counts as 0); the playing clip shows that pose at once and
    // goes on from there, raising no events for the part jumped over. False for an unknown clip.
    bool SetTime(std::string_view name, float seconds);
    // Moves a clip to its end: played, it ends (with its end events) in this frame's animation
    // step, or in the next frame's when that step has passed.
    bool SkipToEnd(std::string_view name);

    // Raised for each event a playing clip passes, after its pose was applied.
    Event<const AnimationEvent&> AnimationEventRaised;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct ClipState {
        AnimationClip clip;
        float time = 0;
    };

    // One animation step; run by the player's routine after the frame's updates.
    void Advance(double deltaSeconds);
    ClipState* Find(std::string_view name);
    const ClipState* Find(std::string_view name) const;
    void Start(ClipState& state);
    std::int64_t CurrentFrame() const;
    Routine Run();

    std::vector<ClipState> clips_;
    std::string current_;
    bool playing_ = false;
    std::deque<std::string> queue_;
    std::int64_t startedInFrame_ = -1;
    RoutineHandle stepper_;
};

}  // namespace engine
