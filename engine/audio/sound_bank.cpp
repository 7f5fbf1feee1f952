/*
 * Finds sounds by name and caches the result, sharing one generated click among the names that
 * have no usable file. Get fills both maps together, which is why IsFromFile calls it before
 * reading its flag. Fallbacks are cached too, so a file added later is not noticed by the same
 * bank.
 */
#include "engine/audio/sound_bank.h"

#include "engine/assets/asset_folder.h"
#include "engine/audio/tone_synth.h"

namespace engine {

SoundBank::SoundBank(std::optional<std::filesystem::path> folder)
    : folder_(std::move(folder)), click_(AudioClip::FromSamples(SynthesizeTone(ClickTone()), SynthSampleRate)) {}

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& name) {
    if (const auto found = clips_.find(name); found != clips_.end()) return found->second;
    std::shared_ptr<AudioClip> clip;
    // A name is a file name inside the folder, never a path out of it.
    const bool plainName = !name.empty() && name.find('/') == std::string::npos &&
                           name.find('\\') == std::string::npos && name != "." && name != "..";
    if (folder_ && plainName) {
        // The .ogg file is tried when the .wav is absent or fails to load.
        for (const char* extension : {".wav", ".ogg"}) {
            const std::filesystem::path path = *folder_ / (name + extension);
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error)) continue;
            clip = AudioClip::LoadFile(path.string());
            if (clip) break;
        }
    }
    // Recorded before the click replaces a null clip; afterwards the two cases look alike.
    fromFile_[name] = clip != nullptr;
    if (!clip) clip = click_;
    clips_[name] = clip;
    return clip;
}

bool SoundBank::IsFromFile(const std::string& name) {
    Get(name);
    return fromFile_[name];
}

SoundBank& Sounds() {
    // Runs once, on the first call; without an assets folder the bank has only the click.
    static SoundBank bank([]() -> std::optional<std::filesystem::path> {
        const auto assets = FindAssetsFolder();
        if (!assets) return std::nullopt;
        return *assets / "audio";
    }());
    return bank;
}

}  // namespace engine
