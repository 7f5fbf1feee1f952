/*
 * Starts SDL and its add-on libraries on demand, each start-up call going through EnsureSdlCore
 * first.
 */
#include "engine/render/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine {

bool EnsureSdlCore() {
    // The static runs SDL_Init once and keeps its answer, so a failed start is not tried again.
    static const bool ready = SDL_Init(0) == 0;
    return ready;
}

bool EnsureTextLibrary() {
    if (!EnsureSdlCore()) return false;
    return TTF_WasInit() > 0 || TTF_Init() == 0;
}

bool EnsureImageLibrary() {
    if (!EnsureSdlCore()) return false;
    return (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
}

bool EnsureVideo() {
    if (!EnsureSdlCore()) return false;
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

std::string SdlError() { return SDL_GetError(); }

}  // namespace engine
