#pragma once
// The game's sounds by name: the file "<name>.wav" or "<name>.ogg" in the assets' audio folder
// when there is one, else a generated click, so that every UI sound is heard even before the
// sound files exist. Each sound is read once and kept.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {

class SoundBank {
public:
    // Sounds from `folder`; none means only generated sounds.
    explicit SoundBank(std::optional<std::filesystem::path> folder);

    // Never null.
    std::shared_ptr<AudioClip> Get(const std::string& name);
    // Whether the name was found as a file (false for generated fallbacks).
    bool IsFromFile(const std::string& name);

private:
    std::optional<std::filesystem::path> folder_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::map<std::string, bool> fromFile_;
    std::shared_ptr<AudioClip> click_;
};

// The bank over the assets folder's "audio" folder.
SoundBank& Sounds();

}  // namespace engine
