/*
 * Receives the messages of the games service and raises them as events for the plugin. Each update
 * takes the waiting messages, and Receive picks the handler method by name from a table. OnCreate
 * and OnDestroy maintain the static pointer to the one registered receiver, which Instance returns
 * or, if there is none, brings about by creating an object.
 */
#include "game/platform_services/google_play_receiver.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "platform/games_service.h"

GooglePlayReceiver* GooglePlayReceiver::instance = nullptr;
Logger GooglePlayReceiver::log("Google-Play-Receiver");

GooglePlayReceiver* GooglePlayReceiver::Instance() {
    if (instance) return instance;
    // The static pointer is not set here: OnCreate does that, so a receiver added to an object in
    // any other way registers by the same path.
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Object* object = engine->GetWorld().CreateObject(ObjectName);
    return object->AddComponent<GooglePlayReceiver>();
}

void GooglePlayReceiver::OnCreate() {
    // A duplicate leaves before it touches the registration. Its own OnDestroy then finds that
    // instance is not itself and keeps the first receiver registered.
    if (instance && instance != this) {
        GetEngine().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    GetEngine().GetWorld().KeepAcrossSceneLoads(&GetObject());
    log.Info("Registered Receiver");
}

void GooglePlayReceiver::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    log.Info("Receiver Destroyed");
}

void GooglePlayReceiver::OnUpdate(double) {
    platform::GamesService* service = platform::CurrentGamesService();
    if (!service) return;
    // The object's name is the address under which messages are taken. It has to equal the
    // ObjectName that the plugin gives the service, or the answers would not be found.
    for (const platform::GamesServiceMessage& message :
         service->TakeMessages(GetObject().Name(), GetEngine().Time().frameCount)) {
        Receive(message.handler, message.text);
    }
}

void GooglePlayReceiver::Receive(const std::string& handler, const std::string& text) {
    using Handler = void (GooglePlayReceiver::*)(const std::string&);
    static constexpr struct {
        const char* name;
        Handler handler;
    } handlers[] = {
        {"onSignInStatusChanged", &GooglePlayReceiver::onSignInStatusChanged},
        {"onConnectStatusChanged", &GooglePlayReceiver::onConnectStatusChanged},
        {"onAPIClientConnected", &GooglePlayReceiver::onAPIClientConnected},
        {"onAPIClientConnectionFailed", &GooglePlayReceiver::onAPIClientConnectionFailed},
        {"onCallbackId", &GooglePlayReceiver::onCallbackId},
        {"notify", &GooglePlayReceiver::notify},
    };
    // Names must match exactly, case included. A new kind of message needs a row in the table,
    // otherwise it ends in the warning below.
    for (const auto& entry : handlers) {
        if (handler == entry.name) {
            (this->*entry.handler)(text);
            return;
        }
    }
    log.Warn("No handler " + handler + " for a games service message");
}

void GooglePlayReceiver::onSignInStatusChanged(const std::string&) {
    log.Info("SignIn Status Changed");
    SignInStatusChanged.Invoke();
}

void GooglePlayReceiver::onConnectStatusChanged(const std::string&) { ConnectStatusChanged.Invoke(); }

void GooglePlayReceiver::onAPIClientConnected(const std::string&) {
    log.Info("API connected!");
    ConnectStatusChanged.Invoke();
}

// Failure raises the same event as success, and the event carries no result, so a listener learns
// only that the connection status has changed.
void GooglePlayReceiver::onAPIClientConnectionFailed(const std::string&) {
    log.Info("API connection failed!");
    ConnectStatusChanged.Invoke();
}

// The text is the id itself and is passed on unchanged, since the plugin uses it as the key of its
// lookup.
void GooglePlayReceiver::onCallbackId(const std::string& text) { CallbackId.Invoke(text); }

void GooglePlayReceiver::notify(const std::string& text) { log.Info("Notified: " + GetObject().Name() + " " + text); }
