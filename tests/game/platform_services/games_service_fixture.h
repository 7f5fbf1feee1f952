#pragma once
// A run with the games service's local stand-in over a scratch device folder, the data folder's
// files in another scratch folder, and the frame stepper; everything is put back when it ends.

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "game/platform_services/google_play_plugin.h"
#include "game/platform_services/google_play_settings_manager.h"
#include "platform/device_folder.h"
#include "platform/games_service.h"
#include "platform/local_games_service.h"
#include "support/scratch_folder.h"

class GamesServiceRun {
public:
    // `account`: the stand-in's file before the run; none: no file.
    explicit GamesServiceRun(const std::optional<std::string>& account = std::nullopt) {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(data.Path()));
        if (account) WriteDeviceFile(platform::LocalGamesService::FileName, *account);
        device = std::make_unique<platform::DeviceFolder>(deviceFolder.Path());
        ResetAdapters();
        service = std::make_shared<platform::LocalGamesService>(*device);
        platform::SetGamesService(service);
    }
    ~GamesServiceRun() {
        ResetAdapters();
        platform::SetGamesService(nullptr);
        engine::SetFiles(nullptr);
    }

    void WriteDeviceFile(const std::string& name, const std::string& text) const {
        std::ofstream(deviceFolder.Path() / name, std::ios::binary) << text;
    }
    std::vector<std::uint8_t> SettingsBytes() const {
        return engine::Files().ReadAll(GooglePlaySettingsManager::FileName).value_or(std::vector<std::uint8_t>());
    }
    nlohmann::json Account() const {
        return device->ReadJson(platform::LocalGamesService::FileName).value_or(nlohmann::json());
    }

    static void ResetAdapters() {
        GooglePlayPlugin::ResetInstance();
        GooglePlaySettingsManager::ResetInstance();
    }

    ScratchFolder data;
    ScratchFolder deviceFolder;
    std::unique_ptr<platform::DeviceFolder> device;
    std::shared_ptr<platform::LocalGamesService> service;
    engine::Engine engine;
    engine::FrameStepper stepper{engine};
};
