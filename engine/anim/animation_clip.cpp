/*
 * Samples keyframe tracks into poses on an object tree and turns elapsed time into the events
 * passed, keeping no state between calls. StepClip only works out the new time and the events; the
 * caller stores that time and hands it to ApplyPose, which finds each track's object and picks the
 * Apply overload for its type. Both need keys and events in time order, so SortClip has to run on
 * a clip first.
 */
#include "engine/anim/animation_clip.h"

#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
Color Lerp(Color a, Color b, float t) {
    const auto channel = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(Lerp(from, to, t), 0.0f, 255.0f)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a)};
}

template <class T>
T Sample(const std::vector<Keyframe<T>>& keys, float time) {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The ends are handled above, so a later key exists and has one before it. With keys 1.2 at
    // 0.3 and 1.0 at 0.5, time 0.4 gives t = 0.5 and the value 1.1. Of keys sharing a time, the
    // last written is `before`, which makes a jump.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe<T>& key) { return t < key.time; });
    const auto before = after - 1;
    const float span = after->time - before->time;
    const float t = span > 0 ? (time - before->time) / span : 1.0f;
    return Lerp(before->value, after->value, t);
}

template <class T>
void SortKeys(std::vector<Keyframe<T>>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
}

Graphic* FirstGraphic(Object& object) { return object.GetComponent<Graphic>(); }

void Apply(const PositionTrack& track, float time, Object& target) {
    if (track.keys.empty()) return;
    const Vec2 value = Sample(track.keys, time);
    if (RectTransform* rect = target.GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(value);
    } else {
        target.SetLocalPosition(value);
    }
}

void Apply(const ScaleTrack& track, float time, Object& target) {
    if (!track.keys.empty()) target.SetLocalScale(Sample(track.keys, time));
}

// Angles blend as plain numbers, not the shorter way round: halfway from 350 to 10 is 180.
void Apply(const RotationTrack& track, float time, Object& target) {
    if (!track.keys.empty()) target.SetLocalRotation(Sample(track.keys, time));
}

void Apply(const AlphaTrack& track, float time, Object& target) {
    if (track.keys.empty()) return;
    const float alpha = std::clamp(Sample(track.keys, time), 0.0f, 1.0f);
    if (CanvasGroup* group = target.GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
    } else if (Graphic* graphic = FirstGraphic(target)) {
        graphic->color.a = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
}

// Replaces the alpha too, so if an alpha track sets the same graphic, the later track in the clip
// wins.
void Apply(const ColorTrack& track, float time, Object& target) {
    if (track.keys.empty()) return;
    if (Graphic* graphic = FirstGraphic(target)) graphic->color = Sample(track.keys, time);
}

}  // namespace

void SortClip(AnimationClip& clip) {
    for (ClipTrack& track : clip.tracks) std::visit([](auto& t) { SortKeys(t.keys); }, track);
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

Object* FindByPath(Object& root, const std::string& path) {
    Object* at = &root;
    std::size_t start = 0;
    while (at != nullptr && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        at = at->FindChild(std::string_view(path).substr(start, end - start));
        // For "Panel/Icon" the names are [0, 5) and [6, 10); start then becomes 11, past the size,
        // and the loop ends.
        start = end + 1;
    }
    return at;
}

void ApplyPose(const AnimationClip& clip, float time, Object& root) {
    // The inner max keeps the upper bound from dropping below 0, which std::clamp requires.
    const float clamped = std::clamp(time, 0.0f, std::max(0.0f, clip.length));
    for (const ClipTrack& track : clip.tracks) {
        std::visit(
            [&](const auto& t) {
                if (Object* target = FindByPath(root, t.path)) Apply(t, clamped, *target);
            },
            track);
    }
}

std::vector<AnimationEvent> EventsBetween(const AnimationClip& clip, float from, float to, bool includeTo) {
    std::vector<AnimationEvent> found;
    for (const AnimationEvent& event : clip.events) {
        if (event.time < from) continue;
        if (event.time > to || (event.time == to && !includeTo)) break;
        found.push_back(event);
    }
    return found;
}

ClipStep StepClip(const AnimationClip& clip, float time, float delta, bool alreadyEnded) {
    ClipStep step;
    const float from = std::max(0.0f, time);
    float to = from + std::max(0.0f, delta);
    if (clip.wrapMode == WrapMode::Once) {
        // Not held at the length: the time runs on after the end, while ApplyPose clamps it and so
        // keeps the last pose.
        step.time = to;
        if (alreadyEnded) return step;
        if (to >= clip.length) {
            step.events = EventsBetween(clip, from, clip.length, true);
            step.ended = true;
        } else {
            step.events = EventsBetween(clip, from, to, false);
        }
        return step;
    }
    if (clip.length <= 0) return step;
    // A frame far longer than the loop would make a pass per loop; beyond this many the passes
    // in between are skipped with their events.
    constexpr int MaxPassesPerStep = 64;
    float passFrom = from;
    // With length 1, time 0.75 and delta 1.5, `to` starts at 2.25: the passes cover [0.75, 1) and
    // [0, 1), then [0, 0.25) is left, with 2 loops and time 0.25. Half-open ranges keep an event
    // at 0 from being raised twice.
    while (to >= clip.length) {
        if (step.loops < MaxPassesPerStep) {
            std::vector<AnimationEvent> pass = EventsBetween(clip, passFrom, clip.length, false);
            step.events.insert(step.events.end(), pass.begin(), pass.end());
        }
        to -= clip.length;
        passFrom = 0;
        ++step.loops;
        // From the limit on, whole passes are taken off in one go. They still count as loops, so
        // the caller's pass count stays right.
        if (step.loops >= MaxPassesPerStep) {
            const float skipped = std::floor(to / clip.length);
            step.loops += static_cast<int>(skipped);
            to -= skipped * clip.length;
        }
    }
    std::vector<AnimationEvent> last = EventsBetween(clip, passFrom, to, false);
    step.events.insert(step.events.end(), last.begin(), last.end());
    step.time = to;
    return step;
}

}  // namespace engine
