#pragma once
// Where the device's advertising-id service answers: one component, on an object named
// "DeviceIdReceiver" kept across scene loads, that takes the service's messages each frame and
// raises them as events. Main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class DeviceIdReceiver : public engine::Component {
public:
    static constexpr const char* ReceiverName = "DeviceIdReceiver";

    struct AdvertiserIdResponse {
        std::string callbackId;
        std::string advertisingId;
        bool trackingEnabled = false;
        std::string error;
    };
    struct RequestTrackingAuthorizationResponseJson {
        std::string callbackId;
        std::string status;
    };

    // The receiver; made when there is none. Null only without an engine.
    static DeviceIdReceiver* Instance();

    engine::Event<AdvertiserIdResponse> OnAdvertiserIdRespnse;
    engine::Event<RequestTrackingAuthorizationResponseJson> OnRequestTrackingAuthorizationResponse;

    // The service's handlers, called by name with a JSON text; one that does not parse is logged
    // and dropped.
    void ReceiveAdvertiserIdResponse(const std::string& text);
    void RequestTrackingAuthorizationResponse(const std::string& text);

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    static DeviceIdReceiver* instance;
};
