#pragma once
// The social network adapter's library initializer under "Tracking".

#include <functional>

class FBInitializer {
public:
    // Starts the social network adapter and reports back at once, without waiting for the SDK.
    static void InitTrackingLib(std::function<void()> callback);
};
