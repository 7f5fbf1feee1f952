/*
 * Keeps a decibel level for each group and turns it into SDL_mixer channel volumes. SetFloat
 * stores the level, then pushes it to the channels recorded by TrackChannel that still play a
 * sound of that group. Sounds started later pick it up through GroupGain.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"

namespace engine {

namespace {

constexpr float SilenceDecibels = -80;

}  // namespace

float DecibelsToGain(float decibels) {
    // The negated comparison sends NaN to silence as well.
    if (!(decibels > SilenceDecibels)) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

int ChannelVolume(float groupGain, float volumeScale) {
    // A group gain of 0.5 and a scale of 0.8 give 0.4; times 128 that is 51.2, so the channel
    // volume is 51.
    const float gain = std::clamp(groupGain * volumeScale, 0.0f, 1.0f);
    return static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

bool AudioMixer::AddGroup(const std::string& group, const std::string& parameter) {
    if (groups_.contains(group)) return false;
    // A parameter belongs to one group at most, which lets SetFloat stop at the first match.
    for (const auto& [name, existing] : groups_)
        if (existing.parameter == parameter) return false;
    groups_[group] = {parameter, 0};
    return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    for (auto& [name, group] : groups_) {
        if (group.parameter != parameter) continue;
        group.decibels = decibels;
        // The level is already stored, so with the output closed the call still succeeds and later
        // sounds use it.
        if (!AudioIsOpen()) return true;
        const float gain = GroupGain(name);
        for (auto it = channels_.begin(); it != channels_.end();) {
            // A channel that stopped may since play a sound of another group; forget it.
            if (!Mix_Playing(it->first)) {
                it = channels_.erase(it);
                continue;
            }
            if (it->second.group == name) Mix_Volume(it->first, ChannelVolume(gain, it->second.volumeScale));
            ++it;
        }
        return true;
    }
    return false;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const auto& [name, group] : groups_)
        if (group.parameter == parameter) return group.decibels;
    return std::nullopt;
}

bool AudioMixer::HasGroup(std::string_view group) const { return groups_.find(group) != groups_.end(); }

float AudioMixer::GroupGain(std::string_view group) const {
    const auto found = groups_.find(group);
    if (found == groups_.end()) return 1;
    // At +6 dB the factor is about 2 and is capped to 1, while GetFloat still returns 6.
    return std::min(1.0f, DecibelsToGain(found->second.decibels));
}

void AudioMixer::TrackChannel(int channel, const std::string& group, float volumeScale) {
    // A reused channel overwrites its old entry, so it follows the new sound's group.
    channels_[channel] = {group, volumeScale};
}

AudioMixer& Mixer() {
    static AudioMixer mixer;
    return mixer;
}

}  // namespace engine
