/*
 * Plays UI sounds through MenuAudioSource and judges them by the state of SDL_mixer's channels,
 * not by what the source reports. The fixture sets up a mixer with separate music and effects
 * groups and a clip at half volume, and audio output runs from SetUp to TearDown. Each test makes
 * its own ScreenFixture, whose world holds the sources, so the scene is gone again before TearDown
 * stops the audio.
 */
#include "ui/framework/menu_audio_source.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/tone_synth.h"
#include "engine/core/world.h"
#include "screen_fixture.h"
#include "support/recording_log.h"

namespace {

class UISoundTest : public ::testing::Test {
protected:
    UISoundTest() {
        EXPECT_TRUE(mixer.AddGroup("Music", "Music_Volume"));
        EXPECT_TRUE(mixer.AddGroup("SFX", "SFX_Volume"));
        // Long enough to still play while the test looks at it, even on a slow machine.
        sound->clip = engine::AudioClip::FromSamples(engine::SynthesizeTone({.startHz = 660, .endHz = 660, .seconds = 3}),
                                                     engine::SynthSampleRate);
        sound->volume = 0.5f;
    }
    // Audio starts here and not in the constructor because ASSERT_TRUE cannot be used in a
    // constructor; a failure here skips the test body.
    void SetUp() override { ASSERT_TRUE(engine::StartAudio()); }
    void TearDown() override { engine::StopAudio(); }

    MenuAudioSource* AddSource(ScreenFixture& scene, const std::string& name) {
        return scene.engine.GetWorld().CreateObject(name)->AddComponent<MenuAudioSource>(
            engine::AudioSource(mixer, MenuAudioSource::MixerGroup));
    }

    // The volumes of the channels playing now, in channel order.
    static std::vector<int> PlayingVolumes() {
        std::vector<int> volumes;
        // An argument of -1 only asks: Mix_AllocateChannels returns the channel count and
        // Mix_Volume the current volume, and neither changes anything.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        }
        return volumes;
    }

    engine::AudioMixer mixer;  // outlives the sources
    std::shared_ptr<AudioClipWithVolumeConfig> sound = std::make_shared<AudioClipWithVolumeConfig>();
};

TEST_F(UISoundTest, UISoundsPlayAtTheirVolumeAndAreSwitchedByTheSoundSettingNotTheMusicSetting) {
    ScreenFixture scene;
    MenuAudioSource* source = AddSource(scene, "MenuAudio");
    ASSERT_EQ(MenuAudioSource::Instance(), source);
    source->PlayOneShot(*sound);
    // SDL_mixer's full channel volume is 128, so the configured 0.5 gives 64.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64}));

    ASSERT_TRUE(mixer.SetFloat("Music_Volume", -144));
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64})) << "music off leaves UI sounds on";
    ASSERT_TRUE(mixer.SetFloat("SFX_Volume", -144));
    source->PlayOneShot(*sound);
    // Muting leaves the first sound running at volume 0, which is why two channels are listed;
    // both return to 64 once the group is back at 0.
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{0, 0})) << "sound off mutes playing and new UI sounds";
    ASSERT_TRUE(mixer.SetFloat("SFX_Volume", 0));
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64, 64}));
}

TEST_F(UISoundTest, ASecondSourceRemovesItselfAndSoundsKeepPlayingThroughTheFirst) {
    ScreenFixture scene;
    RecordingLog log;
    MenuAudioSource* first = AddSource(scene, "MenuAudio");
    MenuAudioSource* second = AddSource(scene, "MenuAudioAgain");
    EXPECT_TRUE(log.Contains("[ERR] [MenuAudioSource] Found duplicate MenuAudioSource."));
    // The duplicate is marked destroyed as soon as it is added, before any step, and the first
    // source stays the instance.
    EXPECT_TRUE(second->GetObject().IsDestroyed());
    scene.Step();
    ASSERT_EQ(MenuAudioSource::Instance(), first);
    MenuAudioSource::Instance()->PlayOneShot(*sound);
    EXPECT_EQ(PlayingVolumes().size(), 1u);

    scene.engine.GetWorld().Destroy(&first->GetObject());
    scene.Step();
    // Destroying the registered source clears the instance, so callers must expect null here.
    EXPECT_EQ(MenuAudioSource::Instance(), nullptr);
}

TEST_F(UISoundTest, AScreenFadePlaysItsSoundThroughTheMenuSourceAndRunsSilentlyWithoutOne) {
    ScreenFixture scene;
    scene.engine.Templates().Register("Shop", [this, &scene](engine::Object& root) {
        auto* screen = root.AddComponent<ProbeScreen>(scene.journal, false);
        screen->screenId = "Shop";
        screen->fadeInSound = sound;
    });
    scene.menu->PushScreen(scene.Template("Shop"));
    EXPECT_TRUE(PlayingVolumes().empty());
    EXPECT_EQ(scene.menu->GetCurrentScreenId(), "Shop") << "a fade without a source still ends";

    // The screen is popped so that the second push fades it in anew, this time with a source in
    // the world.
    scene.menu->PopTopScreen();
    AddSource(scene, "MenuAudio");
    scene.menu->PushScreen(scene.Template("Shop"));
    EXPECT_EQ(PlayingVolumes(), (std::vector<int>{64}));
}

}  // namespace
