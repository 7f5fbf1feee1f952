/*
 * Checks that four on/off settings are kept in an eight-byte file: a four-byte version, low byte
 * first, then one byte per switch, stored negated so that 0 means on. The settings are read at
 * first use, and each setter writes the whole file at once. Dropping the manager between steps
 * makes the next use read the file again, as a new process would.
 */
#include "services/settings/local_settings_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/disk_file_system.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsFolder {
public:
    SettingsFolder() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(folder.Path()));
        LocalSettingsManager::ResetInstance();
    }
    ~SettingsFolder() {
        LocalSettingsManager::ResetInstance();
        engine::SetFiles(nullptr);
    }

    std::optional<Bytes> File() const { return engine::Files().ReadAll(LocalSettingsManager::FileName); }
    void Write(const Bytes& bytes) const { ASSERT_TRUE(engine::Files().WriteOver(LocalSettingsManager::FileName, bytes)); }

    ScratchFolder folder;
};

struct Switches {
    bool music, sfx, sleepMode, texts;
    bool operator==(const Switches&) const = default;
};

// Collects the switches in the order of their bytes in the file, so the two can be compared by
// eye: flag bytes 1, 0, 0, 0 give false, true, true, true.
Switches Read(const LocalSettingsManager& settings) {
    return {settings.Music(), settings.SFX(), settings.SleepMode(), settings.TextsOn()};
}

TEST(LocalSettings, EachSetterRewritesTheWholeFileWithItsFlagNegated) {
    struct Case {
        const char* name;
        void (*set)(LocalSettingsManager&);
        Bytes file;
        Switches after;
    };
    const Case cases[] = {
        {"music off", [](LocalSettingsManager& s) { s.SetMusic(false); }, {1, 0, 0, 0, 1, 0, 0, 0}, {false, true, true, true}},
        {"sound off", [](LocalSettingsManager& s) { s.SetSFX(false); }, {1, 0, 0, 0, 0, 1, 0, 0}, {true, false, true, true}},
        {"sleep off", [](LocalSettingsManager& s) { s.SetSleepMode(false); }, {1, 0, 0, 0, 0, 0, 1, 0}, {true, true, false, true}},
        {"texts off", [](LocalSettingsManager& s) { s.SetTextsOn(false); }, {1, 0, 0, 0, 0, 0, 0, 1}, {true, true, true, false}},
        {"on again still writes", [](LocalSettingsManager& s) { s.SetMusic(true); }, {1, 0, 0, 0, 0, 0, 0, 0}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        EXPECT_EQ(Read(LocalSettingsManager::Instance()), (Switches{true, true, true, true})) << "no file: all on";
        EXPECT_FALSE(folder.File().has_value()) << "reading creates no file";
        // Setting music to true when it is already on creates the file as well, so a setter writes
        // without regard to the old value.
        c.set(LocalSettingsManager::Instance());
        EXPECT_EQ(folder.File(), c.file);
        LocalSettingsManager::ResetInstance();
        EXPECT_EQ(Read(LocalSettingsManager::Instance()), c.after) << "the next process reads it back";
    }
}

// A cut file keeps the flags it still holds: after 1, 1 music and sound are off and the missing
// two fall back to on. In another version the flags are not used, so its four ones turn nothing
// off.
TEST(LocalSettings, StoredFilesReadSafely) {
    struct Case {
        const char* name;
        Bytes file;
        Switches read;
        bool versionError;
    };
    const Case cases[] = {
        {"any non-zero byte is off", {1, 0, 0, 0, 9, 0, 0xFF, 0}, {false, true, false, true}, false},
        {"another version: all on", {2, 0, 0, 0, 1, 1, 1, 1}, {true, true, true, true}, true},
        {"cut after two flags: the rest on", {1, 0, 0, 0, 1, 1}, {false, false, true, true}, false},
        {"cut inside the version", {1, 0}, {true, true, true, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFolder folder;
        folder.Write(c.file);
        RecordingLog log;
        EXPECT_EQ(Read(LocalSettingsManager::Instance()), c.read);
        // Read a second time, so that the count below would show a repeated load.
        EXPECT_EQ(Read(LocalSettingsManager::Instance()), c.read);
        int versionErrors = 0;
        // The comparison is worked out before the addition, so each line holding the message adds
        // 1 and any other adds 0.
        for (const std::string& line : log.Texts()) versionErrors += line.find("Unknown data blob version: 2") != std::string::npos;
        EXPECT_EQ(versionErrors, c.versionError ? 1 : 0) << "logged once, at first use";
        EXPECT_EQ(folder.File(), c.file) << "reading leaves the file alone";
    }
}

// The old file has 12 bytes and the new one 8, so no tail may remain. Its ones are not carried
// over either: music, sleep and texts are written as 0, which is on.
TEST(LocalSettings, ASetterReplacesALongerFileOfAnotherVersion) {
    SettingsFolder folder;
    folder.Write({2, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1});
    LocalSettingsManager::Instance().SetSFX(false);
    EXPECT_EQ(folder.File(), (Bytes{1, 0, 0, 0, 0, 1, 0, 0}));
}

}  // namespace
