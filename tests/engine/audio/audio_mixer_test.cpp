/*
 * Checks the path from a mixer parameter in decibels to the volume of a playing channel. A group's
 * parameter becomes a gain, the gain is multiplied by the one-shot's own scale, and the product is
 * turned into an SDL_mixer volume from 0 to 128. The playback tests read that volume back from
 * SDL_mixer itself, so they need the audio output open.
 */
#include "engine/audio/audio_mixer.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/tone_synth.h"

namespace engine {
namespace {

AudioMixer GameMixer() {
    AudioMixer mixer;
    // EXPECT is needed here, as the ASSERT macros can be used only in functions that return void.
    EXPECT_TRUE(mixer.AddGroup("Music", "Music_Volume"));
    EXPECT_TRUE(mixer.AddGroup("SFX", "SFX_Volume"));
    return mixer;
}

TEST(AudioMixerTest, ExposedParametersStartAtZeroDecibelsAndKeepWhatWasSet) {
    AudioMixer mixer = GameMixer();
    EXPECT_EQ(mixer.GetFloat("Music_Volume"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);

    EXPECT_TRUE(mixer.SetFloat("Music_Volume", -144));
    EXPECT_EQ(mixer.GetFloat("Music_Volume"), -144.0f);
    // Compared exactly: muting gives a gain of 0, not merely a tiny one.
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    EXPECT_EQ(mixer.GetFloat("SFX_Volume"), 0.0f) << "the other group is untouched";
    EXPECT_TRUE(mixer.SetFloat("Music_Volume", 0));
    EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);

    EXPECT_FALSE(mixer.SetFloat("Master_Volume", -10));
    EXPECT_FALSE(mixer.GetFloat("Master_Volume").has_value());
    // Group names and parameter names must both be unique: SFX exists already, and so does
    // SFX_Volume. The refused Voice is therefore unknown, and an unknown group has gain 1.
    EXPECT_FALSE(mixer.AddGroup("SFX", "Other_Volume"));
    EXPECT_FALSE(mixer.AddGroup("Voice", "SFX_Volume"));
    EXPECT_EQ(mixer.GroupGain("Voice"), 1.0f);
}

TEST(AudioMixerTest, DecibelsBecomeAmplitudeFactors) {
    struct Case {
        float decibels;
        float gain;
    };
    // The factor is 10 to the power of decibels / 20: -20 gives 0.1, -40 gives 0.01, and about
    // 6.02 doubles or halves.
    for (const Case c : {Case{0, 1}, Case{-6.0206f, 0.5f}, Case{-20, 0.1f}, Case{-40, 0.01f}, Case{-80, 0},
                         Case{-144, 0}, Case{6.0206f, 2}})
        EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-4f) << c.decibels;
    // 2 times 128 is held at 128. Below that, 0.5 times 0.5 times 128 gives 32.
    EXPECT_EQ(ChannelVolume(2, 1), MIX_MAX_VOLUME) << "the output cannot amplify";
    EXPECT_EQ(ChannelVolume(0.5f, 0.5f), 32);
}

class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartAudio()); }
    void TearDown() override { StopAudio(); }
};

TEST_F(AudioPlaybackTest, OneShotsPlayAtTheirScaleAndFollowTheirGroupsVolume) {
    AudioMixer mixer = GameMixer();
    // Long enough to still play while the test looks at it, even on a slow machine.
    const auto clip = AudioClip::FromSamples(SynthesizeTone({.startHz = 440, .endHz = 440, .seconds = 3}), SynthSampleRate);
    ASSERT_NE(clip, nullptr);
    AudioSource sfx(mixer, "SFX");
    AudioSource music(mixer, "Music");

    ASSERT_TRUE(mixer.SetFloat("SFX_Volume", -6.0206f));
    const int tap = sfx.PlayOneShot(*clip, 0.5f);
    const int tune = music.PlayOneShot(*clip);
    ASSERT_GE(tap, 0);
    ASSERT_GE(tune, 0);
    EXPECT_NE(tap, tune) << "one-shots overlap on channels of their own";
    // A volume of -1 asks without changing anything. The group gives 0.5 and the one-shot 0.5, so
    // 128 becomes 32.
    EXPECT_EQ(Mix_Volume(tap, -1), 32);
    EXPECT_EQ(Mix_Volume(tune, -1), MIX_MAX_VOLUME);

    ASSERT_TRUE(mixer.SetFloat("SFX_Volume", -144));
    EXPECT_EQ(Mix_Volume(tap, -1), 0) << "a playing sound is muted with its group";
    EXPECT_EQ(Mix_Volume(tune, -1), MIX_MAX_VOLUME);
    ASSERT_TRUE(mixer.SetFloat("SFX_Volume", 0));
    // Back at 0 dB the channel returns to 64, not 128: its own scale of 0.5 outlived the mute.
    EXPECT_EQ(Mix_Volume(tap, -1), 64);
}

TEST(AudioOutputTest, MissingDriverFallsBackToSilenceAndNothingPlaysWhenClosed) {
    // Closes any output left open, so the next call really starts from the requested driver name.
    StopAudio();
    ASSERT_TRUE(StartAudio("no-such-driver"));
    EXPECT_TRUE(AudioIsOpen());
    EXPECT_EQ(AudioDriverName(), "dummy");
    // Kept to compare with the next output: the number must grow, which marks chunks decoded for
    // an earlier output as out of date.
    const auto before = AudioOutputGeneration();
    StopAudio();
    EXPECT_FALSE(AudioIsOpen());
    EXPECT_EQ(AudioDriverName(), "");

    const auto clip = AudioClip::FromSamples(SynthesizeTone(ClickTone()), SynthSampleRate);
    AudioSource source(Mixer(), "SFX");
    // With the output closed a one-shot returns -1 instead of a channel number, and the same
    // source works again after a restart.
    EXPECT_EQ(source.PlayOneShot(*clip), -1);

    // A clip decoded for one output is decoded again for the next.
    ASSERT_TRUE(StartAudio());
    EXPECT_GT(AudioOutputGeneration(), before);
    EXPECT_GE(source.PlayOneShot(*clip), 0);
    StopAudio();
}

}  // namespace
}  // namespace engine
