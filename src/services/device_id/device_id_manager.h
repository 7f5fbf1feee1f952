#pragma once
// Asks the device for its advertising id on behalf of the telemetry. Each request waits under a
// callback id of its own until the device's answer names it; an answer for an id not waiting is
// ignored. Where the platform has no advertising-id service, a request is answered at once with
// tracking off, no id and an error. Main thread only.
//
//   DeviceIdManager::Instance().RetrieveAdvertiserId([](bool tracking, std::string id, std::string error) { ... });

#include <functional>
#include <map>
#include <string>

#include "services/device_id/device_id_receiver.h"

class DeviceIdManager {
public:
    using OnAdvertiserIdDelegate = std::function<void(bool trackingEnabled, std::string advertiserId, std::string error)>;
    using OnRequestTrackingAuthorizationDelegate = std::function<void(std::string status)>;

    static constexpr const char* NotSupported = "notSupported";

    // Made on first use: hears the receiver and names it to the device.
    static DeviceIdManager& Instance();
    // A fresh manager, for tests.
    static void ResetInstance();

    DeviceIdManager();
    ~DeviceIdManager();
    DeviceIdManager(const DeviceIdManager&) = delete;
    DeviceIdManager& operator=(const DeviceIdManager&) = delete;

    void RetrieveAdvertiserId(OnAdvertiserIdDelegate callback);
    // This platform asks nobody: "notSupported", at once.
    void RequestTrackingAuthorization(const OnRequestTrackingAuthorizationDelegate& callback);
    std::string GetIOSAutorizationStatus() const { return NotSupported; }

    std::size_t WaitingCount() const { return advertiserIdCallbacks.size(); }

private:
    void OnAdvertiserIdResponse(DeviceIdReceiver::AdvertiserIdResponse response);
    void OnTrackingAuthorizationResponse(DeviceIdReceiver::RequestTrackingAuthorizationResponseJson response);

    std::map<std::string, OnAdvertiserIdDelegate> advertiserIdCallbacks;
    std::map<std::string, OnRequestTrackingAuthorizationDelegate> requestTrackingCallbacks;
    engine::Subscription advertiserSubscription;
    engine::Subscription trackingSubscription;
};
