#pragma once
// The sound output. A machine without a sound device still starts: the output then falls back
// to SDL's silent dummy driver, and when not even that opens, every sound is skipped quietly.
// Nothing here ever stops the game from starting.

#include <cstdint>
#include <string>

namespace engine {

// Opens the output: the named SDL audio driver when one is given, else SDL's own choice (which
// honours SDL_AUDIODRIVER), else the dummy driver. True when some output is open, also when it was
// open already; false only when even the dummy driver fails.
bool StartAudio(const std::string& preferredDriver = "");
// Closes the output; sounds playing stop.
void StopAudio();

bool AudioIsOpen();
// The SDL driver in use ("pulseaudio", "alsa", "dummy"...), empty when closed.
std::string AudioDriverName();
// Changes each time an output is opened, so decoded sounds know to decode again for its format.
std::uint64_t AudioOutputGeneration();

}  // namespace engine
