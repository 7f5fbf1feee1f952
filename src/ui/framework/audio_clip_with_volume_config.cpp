/*
 * Reads a sound's name and volume, then fetches the matching clip.
 */
#include "ui/framework/audio_clip_with_volume_config.h"

#include "engine/audio/sound_bank.h"

void AudioClipWithVolumeConfig::Read(engine::AssetReader& reader) {
    reader.Field("clip", clipName);
    reader.Field("volume", volume);
    // After a failed read, clip keeps its earlier value.
    if (!reader.Failed()) clip = engine::Sounds().Get(clipName);
}
