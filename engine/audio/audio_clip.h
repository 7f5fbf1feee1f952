#pragma once
// A sound to play: the bytes of a WAV or Ogg Vorbis file (loaded, or made from generated
// samples), decoded for the sound output the first time it is played while an output is open,
// and again after the output was reopened.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // A clip of mono 16-bit samples at `sampleRate`. Null when the rate is not positive.
    static std::shared_ptr<AudioClip> FromSamples(const std::vector<std::int16_t>& samples, int sampleRate);
    // The file's bytes (WAV or Ogg Vorbis). Null when the file cannot be read.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The length when known without decoding (clips made from samples), else nullopt.
    std::optional<double> LengthSeconds() const { return lengthSeconds_; }

    // For audio sources: the clip decoded for the open output, owned by the clip. Null when no
    // output is open or the bytes are not a sound SDL_mixer can read.
    Mix_Chunk* Chunk() const;

private:
    AudioClip(std::vector<std::uint8_t> encoded, std::optional<double> lengthSeconds);

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };

    std::vector<std::uint8_t> encoded_;
    std::optional<double> lengthSeconds_;
    mutable std::unique_ptr<Mix_Chunk, ChunkFree> chunk_;
    mutable std::uint64_t chunkGeneration_ = 0;
    mutable bool undecodable_ = false;
};

}  // namespace engine
