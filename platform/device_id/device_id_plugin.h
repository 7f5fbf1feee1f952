#pragma once
// The device's advertising-id service as the game's device-id manager calls it. It answers by
// sending one JSON text to a named handler of the app's receiver object, in a later frame: the
// receiver takes its messages each frame with TakeMessages. Main thread only.
//
//   plugin->SetEngineReceiverObject("DeviceIdReceiver");
//   plugin->DetermineAdvertisingInfo(callbackId);
//   // later: {"DeviceIdReceiver", "ReceiveAdvertiserIdResponse",
//   //         {"callbackId":..., "advertisingId":..., "trackingEnabled":..., "error":...}}

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct PluginMessage {
    std::string receiver;  // the receiver object's name
    std::string method;    // its handler
    std::string text;
};

class DeviceIdPlugin {
public:
    virtual ~DeviceIdPlugin() = default;

    // Names the object the answers go to.
    virtual void SetEngineReceiverObject(const std::string& name) = 0;
    // Answers "ReceiveAdvertiserIdResponse" with the advertising id under `callbackId`.
    virtual void DetermineAdvertisingInfo(const std::string& callbackId) = 0;
    // The answers sent so far, oldest first; they are handed over once.
    virtual std::vector<PluginMessage> TakeMessages() = 0;
};

class DeviceFolder;

// The stand-in: a stable advertising id kept in the device folder's "device_id.json"
// ({"advertisingId": "...", "trackingEnabled": true}), made on first use; calls are logged with
// sdk "deviceid". An unreadable file is replaced by a new id, with a log line.
class LocalDeviceIdPlugin final : public DeviceIdPlugin {
public:
    explicit LocalDeviceIdPlugin(DeviceFolder& device);

    void SetEngineReceiverObject(const std::string& name) override;
    void DetermineAdvertisingInfo(const std::string& callbackId) override;
    std::vector<PluginMessage> TakeMessages() override;

    const std::string& AdvertisingId() const { return advertisingId; }

private:
    DeviceFolder& device;
    std::string receiver;
    std::string advertisingId;
    bool trackingEnabled = true;
    std::vector<PluginMessage> outbox;
};

// The advertising-id service of this run, or null where the platform has none.
DeviceIdPlugin* DeviceIds();
void SetDeviceIds(std::shared_ptr<DeviceIdPlugin> plugin);

}  // namespace platform
