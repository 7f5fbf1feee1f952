#pragma once
// The last records of a run, written by the pause every way out goes through, would wait in the
// journal until the next start. A phone keeps a paused app alive for a while, long enough for the
// upload to take them; on this machine the game stays that while itself: after the pause it runs
// frames with the upload in fast mode until the backend has acknowledged the whole journal, for
// at most `limitSeconds`, and not at all while the upload cannot go (no connection or token, a
// refusal, a back-off after an error).

#include "engine/core/frame_loop.h"
#include "engine/core/frame_stepper.h"

void FinishUploadBeforeExit(engine::Engine& engine, const engine::FrameLoop::PlatformPump& pump, double limitSeconds);

// The same after an input script, whose frames ran on the stepper's manual clock: the backend
// answers in real time, so each of these frames moves that clock on by the real time it took, and
// the waits and timeouts of the upload last as long as they do after a closed window. A connection
// or login still on its way is waited for within the same limit.
void FinishScriptUploadBeforeExit(engine::Engine& engine, engine::FrameStepper& stepper,
                                  const engine::FrameLoop::PlatformPump& pump, double limitSeconds);
