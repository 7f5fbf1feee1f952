#pragma once
// The scene's source of UI sounds (screen fades, button presses). At most one lives at a time;
// a scene that plays UI sounds holds one. It plays through the mixer's "SFX" group, so the sound
// setting mutes it on the mixer ("SFX_Volume") and the source itself never asks the setting.
//
//   if (MenuAudioSource* source = MenuAudioSource::Instance()) source->PlayOneShot(*clickSound);

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "foundation/logger.h"
#include "ui/framework/audio_clip_with_volume_config.h"

class MenuAudioSource : public engine::Component {
public:
    static constexpr const char* MixerGroup = "SFX";

    // The UI sound source through the game's mixer.
    MenuAudioSource();
    explicit MenuAudioSource(engine::AudioSource audioSource) : audioSource(std::move(audioSource)) {}
    ~MenuAudioSource() override;

    // The live source, or null: callers then skip the sound.
    static MenuAudioSource* Instance() { return instance; }

    // Plays the clip once at the config's volume, over whatever is still playing. A clip that
    // cannot play (no sound output) is skipped quietly.
    void PlayOneShot(const AudioClipWithVolumeConfig& config);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static MenuAudioSource* instance;
    static Logger logger;

    engine::AudioSource audioSource;
};
