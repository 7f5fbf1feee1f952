#pragma once
// A UI sound as designers make it: a clip and the volume it is played at, so that the loudness is
// set per sound. Kept in assets/sounds/<id>.json as {"clip": sound name, "volume": 0..1}; the
// sound name is looked up in the engine's sound bank (a generated click when no file has it).

#include "engine/assets/asset_reader.h"
#include "engine/audio/audio_clip.h"

#include <memory>
#include <string>
#include <string_view>

struct AudioClipWithVolumeConfig {
    static constexpr std::string_view AssetFolder = "sounds";

    std::string clipName;
    std::shared_ptr<engine::AudioClip> clip;  // never null once read
    float volume = 1;

    const std::shared_ptr<engine::AudioClip>& Clip() const { return clip; }
    float Volume() const { return volume; }

    void Read(engine::AssetReader& reader);
};
