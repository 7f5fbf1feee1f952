/*
 * Registers an ad library whose answers are fixed by the device setup. InstallLocalRewardedAds
 * reads the setup once and captures the values in an initializer; when that runs, it hands the
 * library to RewardedAdsManager and reports done.
 */
#include "local_rewarded_ads.h"

#include <memory>
#include <string>

#include "foundation/library_initializer_table.h"
#include "game/platform_services.h"
#include "platform/device_folder.h"

namespace {

class LocalRewardedAds final : public IZorvekAdLibrary {
public:
    LocalRewardedAds(platform::DeviceFolder& device, bool ready, bool watched) : device(device), ready(ready), watched(watched) {}

    bool RewardedAdAvailable() const override { return ready; }
    void ShowRewardedAd(std::function<void(bool)> rewardCallback) override {
        // Logged before the callback, so the call comes ahead of anything the callback records.
        device.RecordCall("ads", "ShowRewardedAd", {{"watched", watched}});
        if (rewardCallback) rewardCallback(watched);
    }
    void SetUserId(const std::string&) override { device.RecordCall("ads", "SetUserId"); }
    int GetPriority() const override { return 10; }

private:
    platform::DeviceFolder& device;
    bool ready;
    bool watched;
};

}  // namespace

void InstallLocalRewardedAds() {
    platform::DeviceFolder* device = platform::Device();
    if (device == nullptr) return;
    const nlohmann::json& setup = device->Setup();
    const auto entry = setup.find("rewardedAds");
    if (entry == setup.end() || !entry->is_object()) return;
    const bool ready = entry->value("ready", false);
    // A missing outcome counts as watched; any string other than "watched" counts as skipped.
    const bool watched = entry->value("outcome", std::string("watched")) == "watched";
    // The device is captured as a plain pointer and the library keeps a reference to it, so the
    // device folder must outlive both.
    LibraryInitializerTable::Register("Ads", "LocalRewardedAds", "InitAdLib", [device, ready, watched](auto done) {
        RewardedAdsManager::Instance().RegisterAdLibrary(std::make_shared<LocalRewardedAds>(*device, ready, watched));
        done();
    });
}
