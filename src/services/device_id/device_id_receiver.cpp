/*
 * Turns the text messages of the platform plugin into typed events. Each update takes the plugin's
 * messages, picks those addressed to this component, and chooses a handler by method name; the
 * handler parses the JSON and invokes the event its subscribers listen to. A static pointer names
 * the one live receiver, and the create and destroy hooks keep it right when a second one appears.
 */
#include "services/device_id/device_id_receiver.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "foundation/logger.h"
#include "platform/device_id/device_id_plugin.h"

namespace {

Logger& Log() {
    static Logger log("DeviceId-Receiver");
    return log;
}

// The object of the text, or null (with a log line) when it is not one.
nlohmann::json ParseObject(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value instead of a throw. That is no
    // object, and neither is valid JSON such as [1], so both end at the log line and come back as
    // JSON null, which the handlers test for.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_object()) return parsed;
    Log().Error("Cannot read the device-id answer; it is dropped");
    return nullptr;
}

std::string StringField(const nlohmann::json& object, const char* key) {
    // A missing key and a value of another type both read as empty: {"error": 5} gives "". The
    // type check comes first because get would throw on a mismatch.
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

DeviceIdReceiver* DeviceIdReceiver::instance = nullptr;

DeviceIdReceiver* DeviceIdReceiver::Instance() {
    if (instance != nullptr) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return nullptr;
    DeviceIdReceiver* receiver = engine->GetWorld().CreateObject(ReceiverName)->AddComponent<DeviceIdReceiver>();
    // Covers the case where the create hook has not set the pointer by now; if it has, its choice
    // stands.
    if (instance == nullptr) instance = receiver;
    return instance;
}

void DeviceIdReceiver::OnCreate() {
    // A second receiver removes its own object and leaves the pointer with the first, so messages
    // have one taker.
    if (instance != nullptr && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
    Log().Info("Created Receiver");
}

void DeviceIdReceiver::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the receiver still in use.
    if (instance != this) return;
    instance = nullptr;
    Log().Info("Receiver Destroyed");
}

void DeviceIdReceiver::OnUpdate(double) {
    platform::DeviceIdPlugin* plugin = platform::DeviceIds();
    if (plugin == nullptr) return;
    for (const platform::PluginMessage& message : plugin->TakeMessages()) {
        if (message.receiver != ReceiverName) continue;
        if (message.method == "ReceiveAdvertiserIdResponse") {
            ReceiveAdvertiserIdResponse(message.text);
        } else if (message.method == "RequestTrackingAuthorizationResponse") {
            RequestTrackingAuthorizationResponse(message.text);
        }
    }
}

void DeviceIdReceiver::ReceiveAdvertiserIdResponse(const std::string& text) {
    Log().Info("Received Advertiser response: " + text);
    const nlohmann::json object = ParseObject(text);
    if (object.is_null()) return;
    AdvertiserIdResponse response;
    response.callbackId = StringField(object, "callbackId");
    response.advertisingId = StringField(object, "advertisingId");
    const auto enabled = object.find("trackingEnabled");
    // Only a JSON true turns tracking on; a missing field, 1 or "true" all count as off.
    response.trackingEnabled = enabled != object.end() && enabled->is_boolean() && enabled->get<bool>();
    response.error = StringField(object, "error");
    OnAdvertiserIdRespnse.Invoke(response);
}

void DeviceIdReceiver::RequestTrackingAuthorizationResponse(const std::string& text) {
    const nlohmann::json object = ParseObject(text);
    if (object.is_null()) return;
    OnRequestTrackingAuthorizationResponse.Invoke({StringField(object, "callbackId"), StringField(object, "status")});
}
