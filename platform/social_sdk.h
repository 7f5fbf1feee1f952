#pragma once
// The social network's SDK, as far as app-event reporting goes: its initialisation, the
// automatic logging of app events, the data-processing options and the app activation.
//
// On this machine the SDK is a local stand-in that records each call it receives in the device
// folder's "calls.jsonl" (sdk "social") by the operation's name; its initialisation completes
// at once. Where no device folder is set up there is no SDK, and callers take the branch of a
// platform without one.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the initialisation; `onInitComplete` runs once it has finished (perhaps before Init
    // returns).
    virtual void Init(std::function<void()> onInitComplete) = 0;
    // Lets the SDK initialise itself at later starts.
    virtual void SetAutoInitEnabled(bool enabled) = 0;
    // Completes the initialisation of the SDK's native side.
    virtual void FullyInitialize() = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    // Limits what the network may do with the data: an empty list for no limit, or options
    // such as "LDU" with the country and state they apply to (0 and 0: let the network decide).
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
    // Reports that the app came to the foreground.
    virtual void ActivateApp() = 0;
};

// The SDK of this device, or null on a device without one (no device folder).
std::shared_ptr<SocialSdk> GetSocialSdk();

}  // namespace platform
