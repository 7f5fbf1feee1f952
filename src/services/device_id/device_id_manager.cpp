/*
 * Pairs requests for the advertising id with answers that come back later as separate messages. A
 * request stores its callback under a new id and gives that id to the platform plugin; the answer
 * reaches the receiver component, whose event brings it here, and the id in it picks the callback.
 * Tracking authorization takes no such trip: it is answered inside the call.
 */
#include "services/device_id/device_id_manager.h"

#include <memory>

#include "engine/system/guid.h"
#include "foundation/logger.h"
#include "platform/device_id/device_id_plugin.h"

namespace {

Logger& Log() {
    static Logger log("DeviceIdManager");
    return log;
}

std::unique_ptr<DeviceIdManager>& Single() {
    // Held by pointer so that a reset can destroy the manager and the next use can build another.
    static std::unique_ptr<DeviceIdManager> instance;
    return instance;
}

}  // namespace

DeviceIdManager& DeviceIdManager::Instance() {
    std::unique_ptr<DeviceIdManager>& instance = Single();
    if (!instance) instance = std::make_unique<DeviceIdManager>();
    return *instance;
}

// Callbacks still waiting are destroyed with the manager without being called, and references
// taken from Instance() earlier no longer point to a live object.
void DeviceIdManager::ResetInstance() { Single().reset(); }

DeviceIdManager::DeviceIdManager() {
    if (DeviceIdReceiver* receiver = DeviceIdReceiver::Instance()) {
        advertiserSubscription = receiver->OnAdvertiserIdRespnse.Subscribe(
            engine::Delegate<void(DeviceIdReceiver::AdvertiserIdResponse)>::Bind(this, &DeviceIdManager::OnAdvertiserIdResponse));
        trackingSubscription = receiver->OnRequestTrackingAuthorizationResponse.Subscribe(
            engine::Delegate<void(DeviceIdReceiver::RequestTrackingAuthorizationResponseJson)>::Bind(
                this, &DeviceIdManager::OnTrackingAuthorizationResponse));
    }
    // The receiver skips messages addressed to any other name, so both sides must use this same
    // constant.
    if (platform::DeviceIdPlugin* plugin = platform::DeviceIds()) plugin->SetEngineReceiverObject(DeviceIdReceiver::ReceiverName);
}

DeviceIdManager::~DeviceIdManager() = default;

void DeviceIdManager::RetrieveAdvertiserId(OnAdvertiserIdDelegate callback) {
    platform::DeviceIdPlugin* plugin = platform::DeviceIds();
    if (plugin == nullptr) {
        Log().Info("No advertising id on this platform");
        if (callback) callback(false, "", "Advertising id not supported on this platform");
        return;
    }
    const std::string callbackId = engine::NewGuid();
    // Stored before the plugin is asked, so the id is already known whenever the answer comes.
    advertiserIdCallbacks[callbackId] = std::move(callback);
    plugin->DetermineAdvertisingInfo(callbackId);
}

void DeviceIdManager::RequestTrackingAuthorization(const OnRequestTrackingAuthorizationDelegate& callback) {
    if (callback) callback(NotSupported);
}

void DeviceIdManager::OnAdvertiserIdResponse(DeviceIdReceiver::AdvertiserIdResponse response) {
    const auto found = advertiserIdCallbacks.find(response.callbackId);
    if (found == advertiserIdCallbacks.end()) return;
    // Moved out and erased before the call: each request is answered at most once, and the
    // callback may start a new request, which changes the map, without disturbing this one.
    OnAdvertiserIdDelegate callback = std::move(found->second);
    advertiserIdCallbacks.erase(found);
    if (callback) callback(response.trackingEnabled, response.advertisingId, response.error);
}

void DeviceIdManager::OnTrackingAuthorizationResponse(DeviceIdReceiver::RequestTrackingAuthorizationResponseJson response) {
    const auto found = requestTrackingCallbacks.find(response.callbackId);
    if (found == requestTrackingCallbacks.end()) return;
    OnRequestTrackingAuthorizationDelegate callback = std::move(found->second);
    requestTrackingCallbacks.erase(found);
    if (callback) callback(response.status);
}
