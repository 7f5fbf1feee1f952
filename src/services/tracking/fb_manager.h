#pragma once
// App-event reporting to the social network: once started, activates the app with its SDK,
// with automatic event logging and the data-processing options the analytics consent allows,
// and again each time the app comes back from the background. A component on the surviving
// object "FacebookTracking", made by Instance; a second one removes its own object. Without an
// SDK on the device (another platform) it only logs. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "foundation/logger.h"
#include "platform/social_sdk.h"

class FBManager final : public engine::Component {
public:
    static constexpr const char* ObjectName = "FacebookTracking";

    // The manager; made on a surviving object when there is none. Null only without an engine.
    static FBManager* Instance();

    // Marks the adapter started and queues the app activation.
    void Initialize();
    bool Initialized() const { return initialized; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    // Runs the action once the SDK is initialised: at once when it is, else after starting (or
    // waiting for) its initialisation. Before Initialize it only waits in the queue.
    void QueueAction(std::function<void()> action);
    void ActivateApp();

    static Logger log;
    static FBManager* instance;

    std::vector<std::function<void()>> delayedInitCallbacks;
    bool initialized = false;
    std::shared_ptr<platform::SocialSdk> sdk;
};
