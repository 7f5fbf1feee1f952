/*
 * Lists the installed packages named in the device's set-up, keeping "cannot tell" (nullopt, no
 * device) apart from "none" (an empty list).
 */
#include "platform/installed_packages.h"

#include "platform/device_folder.h"

#include "engine/system/engine_log.h"

namespace platform {

std::optional<std::vector<std::string>> InstalledPackages() {
    DeviceFolder* device = Device();
    if (device == nullptr) return std::nullopt;
    std::vector<std::string> packages;
    const auto found = device->Setup().find("installedPackages");
    if (found == device->Setup().end()) return packages;
    if (!found->is_array()) {
        engine::WriteLog(engine::LogChannel::Error, "device.json: installedPackages is not a list; none installed");
        return packages;
    }
    for (const nlohmann::json& package : *found) {
        // An entry that is not a string is skipped without a log line; the others are still
        // listed, in file order.
        if (package.is_string()) packages.push_back(package.get<std::string>());
    }
    return packages;
}

}  // namespace platform
