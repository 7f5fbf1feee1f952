#pragma once
// Plays a checked input script on the running game: frames of 1/60 s on the stepper's manual
// clock, no sleeping between them, each step logged on standard output.

#include <string>
#include <vector>

#include "input_script.h"

namespace engine {
class Engine;
class FrameStepper;
}  // namespace engine
class GameDisplay;

// 0 when every step was done (or the game quit on its own); 1 when a step failed, with the
// line named on standard error.
int RunInputScript(engine::Engine& engine, GameDisplay& display, engine::FrameStepper& stepper,
                   const std::vector<ScriptCommand>& commands, const std::string& fileName);
