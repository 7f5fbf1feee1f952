/*
 * Holds the current ad network behind a mutex; a pointer from Ads must not be used after SetAds
 * replaces it.
 */
#include "platform/ads/ad_sdk.h"

#include <mutex>

namespace platform {

namespace {

std::mutex sdkMutex;
std::shared_ptr<AdSdk> currentSdk;

}  // namespace

AdSdk* Ads() {
    std::lock_guard lock(sdkMutex);
    return currentSdk.get();
}

void SetAds(std::shared_ptr<AdSdk> sdk) {
    std::lock_guard lock(sdkMutex);
    currentSdk = std::move(sdk);
}

}  // namespace platform
