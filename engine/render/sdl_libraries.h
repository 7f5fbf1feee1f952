#pragma once
// Start-up of the SDL libraries the renderer uses. Each call starts its library on first use and
// answers whether it is ready; later calls are cheap. None of them needs a display: the video
// subsystem is started only by the window.

#include <string>

namespace engine {

bool EnsureSdlCore();
bool EnsureTextLibrary();
bool EnsureImageLibrary();
// The video subsystem, for the window only. False without a usable video driver.
bool EnsureVideo();

// SDL's description of the last failure on this thread.
std::string SdlError();

}  // namespace engine
