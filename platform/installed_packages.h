#pragma once
// What the device says about the other apps installed on it.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// The package names of the apps installed on this device, from "installedPackages" in the device
// folder's set-up (none when missing or malformed); nullopt on a device that cannot list them
// (no device folder).
std::optional<std::vector<std::string>> InstalledPackages();

}  // namespace platform
