/*
 * Translates each on/off switch into a decibel value and writes it to the lifecycle's mixer; the
 * manager keeps no setting of its own.
 */
#include "game/lifecycle/audio_manager.h"

#include "game/lifecycle/lifecycle.h"

namespace {

void SetVolume(const char* parameter, bool on) {
    Lifecycle* lifecycle = Lifecycle::Instance();
    // A switch made too early is dropped, not applied later.
    if (!lifecycle || !lifecycle->Mixer()) return;
    lifecycle->Mixer()->SetFloat(parameter, on ? AudioManager::OnDecibels : AudioManager::OffDecibels);
}

}  // namespace

AudioManager& AudioManager::Instance() {
    static AudioManager manager;
    return manager;
}

void AudioManager::SetMusic(bool on) { SetVolume("Music_Volume", on); }

void AudioManager::SetSFX(bool on) { SetVolume("SFX_Volume", on); }
