/*
 * Registers the first created source as the shared instance and plays one-shot clips through its
 * audio source. A later one destroys its own object instead of taking over.
 */
#include "ui/framework/menu_audio_source.h"

#include "engine/core/world.h"

MenuAudioSource* MenuAudioSource::instance = nullptr;
Logger MenuAudioSource::logger("MenuAudioSource");

MenuAudioSource::MenuAudioSource() : audioSource(engine::Mixer(), MixerGroup) {}

MenuAudioSource::~MenuAudioSource() {
    // A source torn down without its destroy callback (engine teardown) must not stay registered.
    if (instance == this) instance = nullptr;
}

void MenuAudioSource::OnCreate() {
    if (instance != nullptr && instance != this) {
        logger.Error("Found duplicate MenuAudioSource.");
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void MenuAudioSource::OnDestroy() {
    // A rejected duplicate passes through here too, and the comparison keeps it from unregistering
    // the live source.
    if (instance == this) instance = nullptr;
}

void MenuAudioSource::PlayOneShot(const AudioClipWithVolumeConfig& config) {
    if (config.Clip() == nullptr) return;
    audioSource.PlayOneShot(*config.Clip(), config.Volume());
}
