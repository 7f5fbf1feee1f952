/*
 * Keeps a sound as encoded file bytes and decodes it on demand for the open output. Generated
 * samples are wrapped in a WAV file in memory, so both kinds of clip go through the same decoding
 * in Chunk. The decoded chunk is cached with the generation of the output it was made for.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fstream>
#include <iterator>

#include "engine/audio/audio_output.h"

namespace engine {

namespace {

// Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A canonical 44-byte-header PCM WAV file: "RIFF" size "WAVE", a 16-byte "fmt " chunk, "data".
std::vector<std::uint8_t> WavFile(const std::vector<std::int16_t>& samples, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> wav;
    wav.reserve(44 + dataBytes);
    const auto tag = [&wav](const char* text) { wav.insert(wav.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
    // Three samples give 6 data bytes, a size of 42 and a file of 50 bytes.
    PutLittleEndian(wav, 36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLittleEndian(wav, 16, 4);                                         // chunk size
    PutLittleEndian(wav, 1, 2);                                          // PCM
    PutLittleEndian(wav, 1, 2);                                          // mono
    PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(wav, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
    PutLittleEndian(wav, 2, 2);                                          // bytes per frame
    PutLittleEndian(wav, 16, 2);                                         // bits per sample
    tag("data");
    PutLittleEndian(wav, dataBytes, 4);
    for (const std::int16_t sample : samples) PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
    return wav;
}

}  // namespace

void AudioClip::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

AudioClip::AudioClip(std::vector<std::uint8_t> encoded, std::optional<double> lengthSeconds)
    : encoded_(std::move(encoded)), lengthSeconds_(lengthSeconds) {}

// Freeing a chunk halts the channels still playing it.
AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSamples(const std::vector<std::int16_t>& samples, int sampleRate) {
    if (sampleRate <= 0) return nullptr;
    // 22050 samples at 44100 per second give 0.5 seconds.
    const double length = static_cast<double>(samples.size()) / sampleRate;
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(WavFile(samples, sampleRate), length));
}

// Only reading is checked here, and an empty file counts as unreadable. Bytes that are no sound
// show up later, when Chunk returns null.
std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || bytes.empty()) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(bytes), std::nullopt));
}

Mix_Chunk* AudioClip::Chunk() const {
    // Checked before any decoding, so a closed output does not mark the clip as undecodable.
    if (!AudioIsOpen()) return nullptr;
    const std::uint64_t generation = AudioOutputGeneration();
    // SDL_mixer converts a sound to the output's format while loading it, so a chunk made for an
    // earlier output is not reused. The returned pointer lasts until the clip decodes again or is
    // destroyed.
    if (chunk_ && chunkGeneration_ == generation) return chunk_.get();
    if (undecodable_) return nullptr;
    chunk_.reset();
    // The stream reads the encoded bytes in place without copying them; the 1 passed below makes
    // SDL_mixer close it, also when decoding fails.
    SDL_RWops* stream = SDL_RWFromConstMem(encoded_.data(), static_cast<int>(encoded_.size()));
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        // Bad bytes stay bad; do not try again on every play.
        undecodable_ = true;
        return nullptr;
    }
    chunk_.reset(chunk);
    chunkGeneration_ = generation;
    return chunk;
}

}  // namespace engine
