/*
 * Answers advertising-id requests from an id that is loaded or made once, in the constructor, and
 * then stays the same. Requests put their JSON answer in an outbox, which the receiver empties
 * with TakeMessages.
 */
#include "platform/device_id/device_id_plugin.h"

#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/system/engine_log.h"
#include "engine/system/guid.h"
#include "platform/device_folder.h"

namespace platform {

namespace {

constexpr const char* IdFile = "device_id.json";

std::mutex pluginMutex;
std::shared_ptr<DeviceIdPlugin> currentPlugin;

}  // namespace

LocalDeviceIdPlugin::LocalDeviceIdPlugin(DeviceFolder& device) : device(device) {
    const std::optional<nlohmann::json> stored = device.ReadJson(IdFile);
    // The order of the tests matters: value() throws on anything but an object. A missing key
    // gives null, which is no string, so it leads to a new id too.
    if (stored && stored->is_object() && stored->value("advertisingId", nlohmann::json()).is_string() &&
        !(*stored)["advertisingId"].get<std::string>().empty()) {
        advertisingId = (*stored)["advertisingId"].get<std::string>();
        const auto enabled = stored->find("trackingEnabled");
        if (enabled != stored->end() && enabled->is_boolean()) trackingEnabled = enabled->get<bool>();
        return;
    }
    // Reached with a value only when the file parsed but had no usable id; a missing file passes
    // without a warning.
    if (stored) engine::WriteLog(engine::LogChannel::Warning, std::string(IdFile) + " holds no advertising id; making a new one");
    advertisingId = engine::NewGuid();
    // Written at once so that the next run finds the same id.
    device.WriteJson(IdFile, {{"advertisingId", advertisingId}, {"trackingEnabled", trackingEnabled}});
}

void LocalDeviceIdPlugin::SetEngineReceiverObject(const std::string& name) {
    device.RecordCall("deviceid", "SetEngineReceiverObject", {{"name", name}});
    receiver = name;
}

void LocalDeviceIdPlugin::DetermineAdvertisingInfo(const std::string& callbackId) {
    device.RecordCall("deviceid", "DetermineAdvertisingInfo", {{"callbackId", callbackId}});
    const nlohmann::json answer = {{"callbackId", callbackId},
                                   {"advertisingId", advertisingId},
                                   {"trackingEnabled", trackingEnabled},
                                   {"error", ""}};
    // The receiver's name is copied now, so a later SetEngineReceiverObject does not redirect
    // answers already queued.
    outbox.push_back({receiver, "ReceiveAdvertiserIdResponse", answer.dump()});
}

std::vector<PluginMessage> LocalDeviceIdPlugin::TakeMessages() {
    std::vector<PluginMessage> taken;
    // Swapping leaves the outbox empty, so no answer is handed over twice.
    taken.swap(outbox);
    return taken;
}

DeviceIdPlugin* DeviceIds() {
    std::lock_guard lock(pluginMutex);
    return currentPlugin.get();
}

void SetDeviceIds(std::shared_ptr<DeviceIdPlugin> plugin) {
    std::lock_guard lock(pluginMutex);
    currentPlugin = std::move(plugin);
}

}  // namespace platform
