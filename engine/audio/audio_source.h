#pragma once
// Plays sounds once, overlapping each other, at a volume scale and through one group of a mixer.
//
//   AudioSource ui(Mixer(), "SFX");
//   ui.PlayOneShot(*clip, 0.8f);

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioSource {
public:
    // The mixer must outlive the source.
    AudioSource(AudioMixer& mixer, std::string group) : mixer_(mixer), group_(std::move(group)) {}

    // Starts the clip on a free channel at `volumeScale` (0..1) of its volume times its group's
    // volume. The channel it plays on, or -1 when nothing plays: no sound output, a clip that
    // cannot be decoded, or every channel busy.
    int PlayOneShot(const AudioClip& clip, float volumeScale = 1);

    const std::string& Group() const { return group_; }

private:
    AudioMixer& mixer_;
    std::string group_;
};

}  // namespace engine
