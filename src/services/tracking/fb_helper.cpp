/*
 * Searches the device's package list for one fixed name, asking for the list on each call.
 */
#include "services/tracking/fb_helper.h"

#include <algorithm>

#include "platform/installed_packages.h"

bool FBHelper::IsFBAppInstalled() {
    const auto packages = platform::InstalledPackages();
    if (!packages) return false;
    return std::find(packages->begin(), packages->end(), AppPackageName) != packages->end();
}
