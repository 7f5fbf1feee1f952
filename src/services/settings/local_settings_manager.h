#pragma once
// The device's four on/off switches: music, sound effects, sleep mode and the flying credits
// texts. Not game state: never journalled, never sent anywhere.
//
// "settings.dat" in the data folder, a plain file (little-endian, 8 bytes): int32 version 1, then
// one byte each for musicOff, sfxOff, sleepModeOff, textsOff. Stored negated so that a missing
// file means everything on; any non-zero byte is true. Every setter rewrites the whole file.
// Main thread only.

#include <memory>

#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "game/platform_services.h"
#include "ui/framework/hud_fx_settings.h"

class LocalSettingsManager final : public IDeviceSettings, public IHudFxSettings {
public:
    static constexpr const char* FileName = "settings.dat";
    static constexpr std::int32_t FileVersion = 1;

    // The one manager; made on first use, which reads the file once.
    static LocalSettingsManager& Instance();
    static std::shared_ptr<LocalSettingsManager> SharedInstance();
    // Forgets it, so the next use reads the file again.
    static void ResetInstance();

    bool Music() const override { return !musicOff; }
    bool SFX() const override { return !sfxOff; }
    bool SleepMode() const override { return !sleepModeOff; }
    bool TextsOn() const override { return !textsOff; }

    void SetMusic(bool on);
    void SetSFX(bool on);
    void SetSleepMode(bool on);
    void SetTextsOn(bool on);

    void serialize(DataStream& stream) const;
    void deserialize(DataStream& stream);

private:
    void load();
    // False (and an error line) when the file could not be written in full.
    bool save();

    static Logger log;

    bool musicOff = false;
    bool sfxOff = false;
    bool sleepModeOff = false;
    bool textsOff = false;
};
