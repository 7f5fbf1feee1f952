#include "platform/social_sdk.h"

#include "platform/device_folder.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

void Record(std::string_view call, const nlohmann::json& args = nlohmann::json::object()) {
    // The device of the run, looked up per call: a test may set up another one meanwhile.
    if (DeviceFolder* device = Device()) device->RecordCall("social", call, args);
}

// Records every call in the device folder; reports nothing anywhere.
class LocalSocialSdk final : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> onInitComplete) override {
        Record("Init");
        initialized = true;
        if (onInitComplete) onInitComplete();
    }
    void SetAutoInitEnabled(bool enabled) override { Record("SetAutoInitEnabled", {{"value", enabled}}); }
    void FullyInitialize() override { Record("FullyInitialize"); }
    void SetAutoLogAppEventsEnabled(bool enabled) override { Record("SetAutoLogAppEventsEnabled", {{"value", enabled}}); }
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override {
        Record("SetDataProcessingOptions", {{"options", options}, {"country", country}, {"state", state}});
    }
    void ActivateApp() override { Record("ActivateApp"); }

private:
    bool initialized = false;
};

}  // namespace

std::shared_ptr<SocialSdk> GetSocialSdk() {
    if (Device() == nullptr) return nullptr;
    return std::make_shared<LocalSocialSdk>();
}

}  // namespace platform
