#pragma once
// A headless input script: test tooling that plays a run frame by frame on a manual clock. One
// command a line, '#' starts a comment:
//   wait N                 run N frames
//   tap ID | tap X Y       press and release over two frames, on the first visible element with
//                          that interface id or at a point, through the pointer
//   drag X1 Y1 X2 Y2       press, move and release
//   back                   the back key
//   pause | resume         while paused only clock, shot and resume are allowed
//   clock +SPAN            move the clock on (90s, 8h, 1d2h30m); clock 2027-01-04T08:00:00Z sets it
//   shot FILE.png          write the current frame
//   highlighted ID [N]     wait up to N frames (default 600) until the tutorial highlights ID and
//                          an element under it is visible; the line fails when it does not
// The whole script is checked before it runs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/date_time.h"
#include "engine/system/geometry.h"

struct ScriptCommand {
    enum class Kind { Wait, TapId, TapPoint, Drag, Back, Pause, Resume, ClockBy, ClockAt, Shot, Highlighted };

    Kind kind = Kind::Wait;
    int line = 0;
    std::string source;  // the line as written, without its comment
    std::string text;  // the id of a tap or a highlight, the file of a shot
    std::int64_t frames = 0;  // of a wait; the most a highlight is waited for
    engine::Vec2 from;
    engine::Vec2 to;
    engine::TimeSpan span;
    engine::DateTime at;
};

// The commands of the script, or nullopt with "FILE:LINE: reason" in `error`.
std::optional<std::vector<ScriptCommand>> ParseInputScript(const std::string& text, const std::string& fileName,
                                                           std::string& error);

// "90s", "8h", "1d2h30m": days, hours, minutes and seconds, each at most once, in that order.
std::optional<engine::TimeSpan> ParseSpan(const std::string& text);
// "2027-01-04T08:00:00Z".
std::optional<engine::DateTime> ParseUtc(const std::string& text);
