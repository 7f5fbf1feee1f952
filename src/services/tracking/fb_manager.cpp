/*
 * Keeps the social SDK's adapter on an object that survives scene loads and reports app
 * activations through it. Initializing and each return from pause queue an activation; the queue
 * runs it at once or holds it until the SDK is ready. Activation reads the player's consent afresh
 * each time, so a changed choice takes effect at the next one.
 */
#include "services/tracking/fb_manager.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/tracking_hub.h"

Logger FBManager::log("Facebook");
FBManager* FBManager::instance = nullptr;

FBManager* FBManager::Instance() {
    if (instance) return instance;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return nullptr;
    engine::Object* object = engine->GetWorld().CreateObject(ObjectName);
    engine->GetWorld().KeepAcrossSceneLoads(object);
    return object->AddComponent<FBManager>();
}

void FBManager::OnCreate() {
    if (instance && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
}

void FBManager::OnDestroy() {
    // A duplicate that removed itself in OnCreate must leave the pointer to the live manager
    // alone.
    if (instance == this) instance = nullptr;
}

void FBManager::OnAppPause(bool paused) {
    if (!paused) QueueAction([this] { ActivateApp(); });
}

void FBManager::Initialize() {
    log.Info("Initializing Facebook SDK");
    initialized = true;
    // An SDK already set is kept, so initializing again does not replace it.
    if (!sdk) sdk = platform::GetSocialSdk();
    QueueAction([this] { ActivateApp(); });
}

void FBManager::QueueAction(std::function<void()> action) {
    if (!initialized) {
        delayedInitCallbacks.push_back(std::move(action));
        return;
    }
    if (!sdk) {
        // Another platform: nothing to wait for, and the action only logs.
        action();
        return;
    }
    if (sdk->IsInitialized()) {
        action();
        return;
    }
    // Queued before Init is called, so the action is in the list even if the completion runs
    // before Init returns.
    delayedInitCallbacks.push_back(std::move(action));
    // The completion takes the whole queue, so actions queued while it runs wait for the next one.
    sdk->Init([this] {
        std::vector<std::function<void()>> queued = std::move(delayedInitCallbacks);
        // A moved-from vector has no guaranteed content; clearing makes it surely empty for
        // actions queued from here on.
        delayedInitCallbacks.clear();
        for (const std::function<void()>& queuedAction : queued) queuedAction();
    });
}

void FBManager::ActivateApp() {
    const TrackingHub& hub = TrackingHub::Instance();
    // Consent must have been given explicitly: a choice not made yet counts as no and takes the
    // limited branch.
    const bool consent = hub.HasUserConsentSet() && hub.UserConsentValue();
    if (!sdk) {
        log.Info(std::string("No social SDK on this platform; app activation with event logging ") + (consent ? "on" : "off"));
        return;
    }
    sdk->SetAutoInitEnabled(true);
    sdk->FullyInitialize();
    if (consent) {
        sdk->SetAutoLogAppEventsEnabled(true);
        sdk->SetDataProcessingOptions({}, 0, 0);
    } else {
        // Limited data use: the network may not use the events for anything but the report.
        sdk->SetAutoLogAppEventsEnabled(false);
        sdk->SetDataProcessingOptions({"LDU"}, 0, 0);
    }
    // Comes last, so the logging and data-use options are in place before the activation is
    // reported.
    sdk->ActivateApp();
}
