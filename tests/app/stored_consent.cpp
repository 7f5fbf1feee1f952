/*
 * Writes consent records through the game's own consent manager, with the engine's files pointed
 * at the data folder for the duration of the call.
 */
#include "stored_consent.h"

#include <filesystem>
#include <memory>

#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "services/consent/dsgvo_manager_v2.h"

void StoreAcceptedConsent(const std::string& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(dataDir));
    DSGVOManager_v2 consent;
    consent.AcceptAllDSGVO();
    // The file system setting is shared by the whole process, so it is cleared to keep later code
    // off this folder.
    engine::SetFiles(nullptr);
}

void StoreConsentChoices(const std::string& dataDir, bool personalAds, bool analytics) {
    std::filesystem::create_directories(dataDir);
    engine::SetFiles(std::make_shared<engine::DiskFileSystem>(dataDir));
    DSGVOManager_v2 consent;
    consent.AcceptDSGVO(personalAds, analytics, true);
    engine::SetFiles(nullptr);
}
