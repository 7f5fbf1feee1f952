#pragma once
// An animation clip as data: tracks that move, scale, turn, fade or tint objects of a tree over
// time, and named events at points in time. Values between keyframes are interpolated linearly;
// before the first key the first value holds, after the last key the last one.
//
//   AnimationClip pop{.name = "pop", .length = 0.5f};
//   pop.tracks.push_back(ScaleTrack{"Icon", {{0, {0, 0}}, {0.3f, {1.2f, 1.2f}}, {0.5f, {1, 1}}}});
//   pop.events.push_back({.time = 0.5f, .name = "OnPopped"});
//
// A track's `path` names the animated object from the object that plays the clip: "" for that
// object itself, else child names joined by "/" ("Panel/Icon"). Tracks whose object is missing
// are skipped.
//
// What each track sets: position sets the anchored position when the object has a rectangle
// (engine/ui/rect_transform.h), else its local position; scale and rotation set the local scale
// and rotation; alpha sets the alpha of the object's canvas group when it has one, else the
// alpha of its first graphic's colour; colour sets its first graphic's colour.

#include "engine/render/color.h"
#include "engine/system/geometry.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

class Object;

template <class T>
struct Keyframe {
    float time = 0;  // seconds from the clip's start
    T value{};
};

struct PositionTrack {
    std::string path{};
    std::vector<Keyframe<Vec2>> keys{};
};
struct ScaleTrack {
    std::string path{};
    std::vector<Keyframe<Vec2>> keys{};
};
struct RotationTrack {
    std::string path{};
    std::vector<Keyframe<float>> keys{};  // degrees
};
struct AlphaTrack {
    std::string path{};
    std::vector<Keyframe<float>> keys{};  // 0..1
};
struct ColorTrack {
    std::string path{};
    std::vector<Keyframe<Color>> keys{};
};

using ClipTrack = std::variant<PositionTrack, ScaleTrack, RotationTrack, AlphaTrack, ColorTrack>;

struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string name{};
    std::string parameter{};
};

enum class WrapMode {
    Once,  // plays to its end, holds the last pose and stops
    Loop,  // starts over at the end, forever
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; keys and events after it are never reached
    WrapMode wrapMode = WrapMode::Once;
    std::vector<ClipTrack> tracks{};
    std::vector<AnimationEvent> events{};
};

// Puts every track's keys and the events in time order (players do this to the clips they are
// given, so clip data may be written in any order).
void SortClip(AnimationClip& clip);

// Applies the pose at `time` (clamped to 0..length) to the tree under `root`. Keys must be in
// time order.
void ApplyPose(const AnimationClip& clip, float time, Object& root);

// The events whose time lies in [from, to), or [from, to] when `includeTo`, in time order.
// Events must be in time order.
std::vector<AnimationEvent> EventsBetween(const AnimationClip& clip, float from, float to, bool includeTo);

// One step of playback through a clip.
struct ClipStep {
    float time = 0;       // the new time: past the length for a clip that ended, wrapped for a loop
    bool ended = false;   // a clip played once reached its end in this step
    int loops = 0;        // how many times a loop started over in this step
    std::vector<AnimationEvent> events;  // passed in this step, in order
};

// Moves the time of a clip on by `delta` seconds (0 or more) and collects the events passed:
// those at or after the old time and before the new one; on reaching the end of a clip played
// once also those at its very end (so a jump to the end still raises them, once). A clip played
// once that `alreadyEnded` raises nothing more. A loop raises the events of each pass it makes.
ClipStep StepClip(const AnimationClip& clip, float time, float delta, bool alreadyEnded = false);

// The object `path` names below `root` ("" is `root`), or null.
Object* FindByPath(Object& root, const std::string& path);

}  // namespace engine
