/*
 * Starts a clip on a free channel, sets the volume from the group's gain, and registers the
 * channel so later level changes reach it.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>

namespace engine {

int AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    Mix_Chunk* chunk = clip.Chunk();
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return -1;
    Mix_Volume(channel, ChannelVolume(mixer_.GroupGain(group_), volumeScale));
    mixer_.TrackChannel(channel, group_, volumeScale);
    return channel;
}

}  // namespace engine
