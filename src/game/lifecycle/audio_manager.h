#pragma once
// Music and sound effects on or off, through the two volume parameters of the lifecycle's mixer.
// Without a lifecycle nothing happens. Main thread only.

class AudioManager {
public:
    // The manager, created on first use.
    static AudioManager& Instance();

    // "Music_Volume" to 0 dB when on, -144 dB when off.
    void SetMusic(bool on);
    // "SFX_Volume" to 0 dB when on, -144 dB when off.
    void SetSFX(bool on);

    static constexpr float OnDecibels = 0.0f;
    static constexpr float OffDecibels = -144.0f;
};
