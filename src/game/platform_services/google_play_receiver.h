#pragma once
// The scene object the games service answers: its messages ("onSignInStatusChanged",
// "onCallbackId", ...) become events. One receiver, kept across scene loads; a second destroys its
// object. Each frame it takes the messages sent to its object before the frame began.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "foundation/logger.h"

class GooglePlayReceiver : public engine::Component {
public:
    static constexpr const char* ObjectName = "GooglePlayReceiver";

    // The registered receiver; when there is none, a new object carrying one. Null without an
    // engine.
    static GooglePlayReceiver* Instance();
    // The registered receiver, or null; makes none.
    static GooglePlayReceiver* Existing() { return instance; }

    engine::Event<> SignInStatusChanged;
    engine::Event<> ConnectStatusChanged;
    engine::Event<std::string> CallbackId;

    // One message of the games service, by handler name; an unknown handler is logged and dropped.
    void Receive(const std::string& handler, const std::string& text);

    void onSignInStatusChanged(const std::string& text);
    void onConnectStatusChanged(const std::string& text);
    void onAPIClientConnected(const std::string& text);
    void onAPIClientConnectionFailed(const std::string& text);
    void onCallbackId(const std::string& text);
    void notify(const std::string& text);

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    static GooglePlayReceiver* instance;
    static Logger log;
};
