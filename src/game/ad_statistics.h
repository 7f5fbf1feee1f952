#pragma once
// What the telemetry reads of the ad libraries and of the device's advertising id. The rewarded
// ads bring the real ones; until one is installed each answers that there is nothing: no errors,
// no latencies, no requests, and no advertising id. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Counters of the rewarded and interstitial ad libraries.
class IAdStatistics {
public:
    struct RequestStates {
        std::int32_t succeeded = 0;
        std::int32_t failed = 0;
    };

    virtual ~IAdStatistics() = default;
    static IAdStatistics& Instance();
    // Null puts back the one that answers nothing.
    static void SetInstance(std::shared_ptr<IAdStatistics> statistics);

    // The ad libraries' error counts by error name.
    virtual std::map<std::string, std::int32_t> GetErrors() = 0;
    // The load latencies (seconds) measured since the last call; each is handed out once.
    virtual std::vector<float> TakeRewardedLatencies() = 0;
    virtual std::vector<float> TakeInterstitialLatencies() = 0;
    // The rewarded requests that succeeded and failed since the last call; the counters restart.
    virtual RequestStates TakeRewardedRequestStates() = 0;
};

// The device's advertising id, asked for asynchronously.
class IAdvertisingIdSource {
public:
    // Whether tracking is enabled, the advertising id, and an error text (empty when none).
    using Answer = std::function<void(bool trackingEnabled, const std::string& advertisingId, const std::string& error)>;

    virtual ~IAdvertisingIdSource() = default;
    static IAdvertisingIdSource& Instance();
    // Null puts back the one that answers nothing.
    static void SetInstance(std::shared_ptr<IAdvertisingIdSource> source);

    // Calls back once with the id; may call back at once.
    virtual void RetrieveAdvertiserId(Answer answer) = 0;
    virtual std::string DeviceModel() = 0;
};

// The machine the game runs on, standing for the phone model.
std::string MachineModelName();

class NoAdStatistics final : public IAdStatistics {
public:
    std::map<std::string, std::int32_t> GetErrors() override { return {}; }
    std::vector<float> TakeRewardedLatencies() override { return {}; }
    std::vector<float> TakeInterstitialLatencies() override { return {}; }
    RequestStates TakeRewardedRequestStates() override { return {}; }
};

// No ad library asks the device: tracking is off and the id is empty.
class NoAdvertisingId final : public IAdvertisingIdSource {
public:
    void RetrieveAdvertiserId(Answer answer) override;
    std::string DeviceModel() override;
};
