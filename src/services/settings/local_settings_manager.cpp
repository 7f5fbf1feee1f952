/*
 * Keeps four switches in memory and mirrors them in a small versioned file. The first use creates
 * the manager and loads the file; from then on reads come from memory, and each setter changes its
 * flag and saves the full record. Writing and reading must keep the same field order, since the
 * record holds no names.
 */
#include "services/settings/local_settings_manager.h"

#include <string>

#include "engine/files/file_system.h"

Logger LocalSettingsManager::log("LocalSettingsManager");

namespace {

std::shared_ptr<LocalSettingsManager>& Current() {
    static std::shared_ptr<LocalSettingsManager> current;
    return current;
}

}  // namespace

std::shared_ptr<LocalSettingsManager> LocalSettingsManager::SharedInstance() {
    std::shared_ptr<LocalSettingsManager>& current = Current();
    if (!current) {
        current = std::make_shared<LocalSettingsManager>();
        current->load();
    }
    return current;
}

LocalSettingsManager& LocalSettingsManager::Instance() { return *SharedInstance(); }

// Drops only this holder's share: whoever still has a pointer from SharedInstance() keeps the old
// manager alive, apart from the one made next.
void LocalSettingsManager::ResetInstance() { Current().reset(); }

void LocalSettingsManager::SetMusic(bool on) {
    musicOff = !on;
    save();
}

void LocalSettingsManager::SetSFX(bool on) {
    sfxOff = !on;
    save();
}

void LocalSettingsManager::SetSleepMode(bool on) {
    sleepModeOff = !on;
    save();
}

void LocalSettingsManager::SetTextsOn(bool on) {
    textsOff = !on;
    save();
}

void LocalSettingsManager::load() {
    std::optional<engine::Bytes> bytes = engine::Files().ReadAll(FileName);
    // No file leaves the flags at their defaults, so everything is on.
    if (!bytes) return;
    MemoryStream buffer(std::move(*bytes));
    DataStream stream(buffer);
    deserialize(stream);
}

bool LocalSettingsManager::save() {
    MemoryStream buffer;
    DataStream stream(buffer);
    serialize(stream);
    engine::FileSystem& files = engine::Files();
    const std::vector<std::uint8_t>& bytes = buffer.Bytes();
    bool written = files.WriteOver(FileName, bytes);
    // Writing over never shortens: a longer file of another version is cut to the new record.
    if (written && files.Size(FileName).value_or(0) > bytes.size()) written = files.Truncate(FileName, bytes.size());
    if (!written) log.Error("The settings could not be stored.");
    return written;
}

void LocalSettingsManager::serialize(DataStream& stream) const {
    stream.Write(FileVersion);
    stream.Write(musicOff);
    stream.Write(sfxOff);
    stream.Write(sleepModeOff);
    stream.Write(textsOff);
}

void LocalSettingsManager::deserialize(DataStream& stream) {
    const std::int32_t version = stream.ReadInt();
    if (stream.Failed()) return;
    if (version != FileVersion) {
        log.Error("Unknown data blob version: " + std::to_string(version));
        return;
    }
    // A file cut short keeps the defaults (on) for the flags it no longer holds.
    for (bool* flag : {&musicOff, &sfxOff, &sleepModeOff, &textsOff}) {
        // Read into a local first, so a failed read never reaches a flag. A 6-byte file sets
        // musicOff and sfxOff from its last two bytes; the read for sleepModeOff then fails, and
        // it and textsOff keep their values.
        const bool value = stream.ReadBool();
        if (stream.Failed()) return;
        *flag = value;
    }
}
