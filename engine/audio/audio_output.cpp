/*
 * Opens and closes the process's one SDL_mixer output, with its state in a function-local static.
 * StartAudio makes up to two attempts through OpenWith, and only a successful one marks the output
 * open and raises the generation. StopAudio leaves the generation as it is, so a number is not
 * reused after reopening.
 */
#include "engine/audio/audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/system/engine_log.h"

namespace engine {

namespace {

constexpr int SampleRate = 44100;
constexpr int OutputChannels = 2;
// At 44100 Hz, 1024 frames last about 23 ms; a larger buffer would delay sounds more.
constexpr int BufferFrames = 1024;
// Enough mixing channels for UI sounds that overlap (a fade sound under several button clicks).
constexpr int MixingChannels = 16;

struct OutputState {
    bool open = false;
    std::uint64_t generation = 0;
};

OutputState& State() {
    static OutputState state;
    return state;
}

bool OpenWith(const char* driver) {
    // Skipped when the subsystem is already up, as after an attempt that failed in Mix_OpenAudio,
    // so a second attempt adds no further reference.
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // SDL_AudioInit switches the audio subsystem to the named driver (null: SDL's own choice).
    if (driver && SDL_AudioInit(driver) != 0) return false;
    if (Mix_OpenAudio(SampleRate, AUDIO_S16SYS, OutputChannels, BufferFrames) != 0) return false;
    Mix_AllocateChannels(MixingChannels);
    return true;
}

}  // namespace

bool StartAudio(const std::string& preferredDriver) {
    OutputState& state = State();
    if (state.open) return true;
    if (SDL_Init(0) != 0) return false;
    bool opened = OpenWith(preferredDriver.empty() ? nullptr : preferredDriver.c_str());
    if (!opened) {
        // The error text is read before the next attempt, which may replace it.
        WriteLog(LogChannel::Warning, std::string("No sound device (") + SDL_GetError() + "); sound is off.");
        opened = OpenWith("dummy");
    }
    if (!opened) {
        WriteLog(LogChannel::Warning, std::string("Silent audio output failed too: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    state.open = true;
    // Stopping and starting again moves this from 1 to 2; calling StartAudio while open leaves it
    // unchanged.
    ++state.generation;
    return true;
}

void StopAudio() {
    OutputState& state = State();
    if (!state.open) return;
    // Channel -1 means all channels.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.open = false;
}

bool AudioIsOpen() { return State().open; }

std::string AudioDriverName() {
    if (!State().open) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

std::uint64_t AudioOutputGeneration() { return State().generation; }

}  // namespace engine
