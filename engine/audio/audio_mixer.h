#pragma once
// Groups of sounds with a volume each, set through named parameters in decibels: 0 dB plays a
// sound at its own volume, every -6 dB roughly halves it, and -80 dB or less is silence. The
// groups and the names of their parameters are the game's (for example a "SFX" group whose
// volume is the parameter "SFX_Volume"). A new volume reaches sounds already playing.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The amplitude factor of a level in decibels: 10^(dB/20), 0 at -80 dB and below.
float DecibelsToGain(float decibels);

class AudioMixer {
public:
    // Adds a group whose volume is the parameter `parameter`, starting at 0 dB. False (and
    // nothing changes) when the group or the parameter exists already.
    bool AddGroup(const std::string& group, const std::string& parameter);

    // Sets an exposed parameter. False for a name no group exposes.
    bool SetFloat(std::string_view parameter, float decibels);
    // The value last set, or nullopt for a name no group exposes.
    std::optional<float> GetFloat(std::string_view parameter) const;

    bool HasGroup(std::string_view group) const;
    // The group's volume as an amplitude factor, capped at 1 (the output cannot amplify); 1 for
    // an unknown group, so that a sound routed nowhere plays at its own volume.
    float GroupGain(std::string_view group) const;

    // For audio sources: a channel now plays a sound of `group` at `volumeScale` of its volume.
    void TrackChannel(int channel, const std::string& group, float volumeScale);

private:
    struct Group {
        std::string parameter;
        float decibels = 0;
    };
    struct Playing {
        std::string group;
        float volumeScale = 1;
    };

    std::map<std::string, Group, std::less<>> groups_;
    std::map<int, Playing> channels_;
};

// The mixer the game's sounds go through.
AudioMixer& Mixer();

// SDL_mixer's volume (0..128) for a sound at `volumeScale` in a group of that gain.
int ChannelVolume(float groupGain, float volumeScale);

}  // namespace engine
