/*
 * Checks sound data from synthesis to decoded chunk: the tone generator on its own, then clips
 * made from samples or files, then the bank that picks between a file and a generated click. WAV
 * files are written by hand into a scratch folder, so no sound assets are needed. The clip and
 * bank tests run with the audio output open, because decoding depends on it.
 */
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/tone_synth.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

// Counts sign changes, with zero taken as positive. A sine wave crosses twice per cycle, so
// crossings divided by two and by the length give the pitch.
int ZeroCrossings(const std::vector<std::int16_t>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

TEST(ToneSynthTest, ToneHasItsLengthPitchAndLoudnessAndEndsSilent) {
    const ToneShape shape{.startHz = 1000, .endHz = 1000, .seconds = 0.1f, .amplitude = 0.5f, .decayPerSecond = 0};
    const auto samples = SynthesizeTone(shape);
    // 0.1 s at 44100 samples a second is 4410. At 1000 Hz that holds 100 cycles, hence about 200
    // crossings.
    ASSERT_EQ(samples.size(), 4410u);
    EXPECT_NEAR(ZeroCrossings(samples), 200, 3);
    const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
    // Half of the 16-bit full scale of 32768. With no decay the peaks hold that height; the margin
    // allows for samples that miss the exact peak.
    EXPECT_NEAR(*high, 16384, 200);
    EXPECT_NEAR(*low, -16384, 200);
    EXPECT_EQ(samples.front(), 0);
    EXPECT_EQ(samples.back(), 0);

    const auto click = SynthesizeTone(ClickTone());
    // Guards against a click that is short but practically silent: more than 50 samples must be
    // clearly loud.
    EXPECT_GT(std::count_if(click.begin(), click.end(), [](std::int16_t s) { return std::abs(s) > 3000; }), 50);
    EXPECT_LT(click.size(), static_cast<std::size_t>(SynthSampleRate / 10)) << "a click is short";
}

// Writes a one-channel 16-bit WAV by hand: 44-byte header, then the samples, little-endian.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    // Shifting puts the lowest byte first whatever the byte order of the machine.
    const auto u32 = [&out](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    const auto u16 = [&out](std::uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 minus 8 is 36, plus the sample data.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes: PCM, one channel, the rate, bytes per second, bytes per sample
    // frame and bits per sample. At 22050 Hz the bytes per second are 44100.
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (const auto s : samples) u16(static_cast<std::uint16_t>(s));
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartAudio()); }
    void TearDown() override { StopAudio(); }
    ScratchFolder folder;
};

TEST_F(AudioClipTest, GeneratedAndLoadedClipsDecodeAndGarbageDoesNot) {
    const auto generated = AudioClip::FromSamples(SynthesizeTone(ClickTone()), SynthSampleRate);
    ASSERT_NE(generated, nullptr);
    EXPECT_NEAR(*generated->LengthSeconds(), 0.045, 0.001);
    ASSERT_NE(generated->Chunk(), nullptr);
    EXPECT_GT(generated->Chunk()->alen, 0u);
    // A rate of 0 gives no clip at all.
    EXPECT_EQ(AudioClip::FromSamples({1, 2, 3}, 0), nullptr);

    WriteWav(folder.File("tap.wav"), SynthesizeTone({.seconds = 0.05f}), 22050);
    const auto loaded = AudioClip::LoadFile(folder.File("tap.wav"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->Chunk(), nullptr);

    // An unreadable file still gives a clip, whose chunk is null; a file that is not there gives a
    // null clip. Callers need to check both.
    std::ofstream(folder.File("broken.wav")) << "not a sound at all";
    const auto broken = AudioClip::LoadFile(folder.File("broken.wav"));
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Chunk(), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(folder.File("missing.wav")), nullptr);
}

TEST_F(AudioClipTest, SoundBankPrefersFilesAndFallsBackToTheGeneratedClick) {
    std::filesystem::create_directory(folder.Path() / "audio");
    WriteWav((folder.Path() / "audio" / "tap.wav").string(), SynthesizeTone({.seconds = 0.05f}), 22050);
    // Placed one level above the bank's folder, so that ../outside names a real file and the
    // refusal further down means something.
    WriteWav((folder.Path() / "outside.wav").string(), SynthesizeTone({.seconds = 0.05f}), 22050);
    SoundBank bank(folder.Path() / "audio");

    EXPECT_TRUE(bank.IsFromFile("tap"));
    EXPECT_NE(bank.Get("tap")->Chunk(), nullptr);
    EXPECT_EQ(bank.Get("tap"), bank.Get("tap")) << "read once";
    EXPECT_FALSE(bank.IsFromFile("fanfare"));
    EXPECT_EQ(bank.Get("fanfare"), bank.Get("whoosh")) << "both fall back to the one click";
    EXPECT_NE(bank.Get("fanfare")->Chunk(), nullptr);
    EXPECT_FALSE(bank.IsFromFile("../outside")) << "a name never reaches outside the folder";

    // Without a folder the bank still answers with a clip, so callers need no special case.
    SoundBank none(std::nullopt);
    EXPECT_NE(none.Get("tap"), nullptr);
    EXPECT_FALSE(none.IsFromFile("tap"));
}

}  // namespace
}  // namespace engine
