#pragma once
// Install attribution: starts the attribution SDK with the analytics consent the tracking hub
// holds and reports every store purchase the hub raises. Started once per run by its library
// initializer under "Tracking". Without an SDK on the device (another platform) it only logs.
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/subscription.h"
#include "foundation/logger.h"
#include "platform/attribution_sdk.h"

class TenjinManager {
public:
    static TenjinManager& Instance();
    // Forgets it (tests: a new process, as far as attribution goes).
    static void ResetInstance();

    // The "Tracking" initializer: starts the adapter and reports back at once, without waiting
    // for the SDK.
    static void InitTrackingLib(std::function<void()> callback);

    // Once per run: applies the hub's consent (opt in or out; neither when it was never set),
    // connects and subscribes to the hub's purchases.
    void Initialize();
    bool Initialized() const { return initialized; }

private:
    void onPurchase(std::string productId, float price, std::string currency);

    static Logger log;

    bool initialized = false;
    std::shared_ptr<platform::AttributionSdk> sdk;
    // For the whole run; ends with the manager.
    engine::Subscription purchases;
};
