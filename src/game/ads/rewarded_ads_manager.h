#pragma once
// Every rewarded video of the game goes through this facade over the registered ad libraries. It
// also holds the consent switches the libraries hand to their networks, the player's id for the
// ad networks, and the counters of ad errors, load requests and load latencies that the
// telemetry collects (each Get... hands over what was counted and starts again). Main thread only.
//
//   RewardedAdsManager& ads = RewardedAdsManager::Instance();
//   ads.SetUserConsent(true); ads.SetUserId(id);
//   ads.Initialize([] { ... });                    // the "Ads" libraries register and start
//   if (ads.IsRewardedAdAvailable()) ads.ShowRewardedAd("bonus", [](bool watched) { ... });

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/system/date_time.h"
#include "game/ads/i_zorvek_ad_library.h"

class RewardedAdsManager {
public:
    struct AdLatencyInfo {
        engine::DateTime time;  // UTC, when it was noted
        float duration = 0;     // seconds
        float Duration() const { return duration; }
    };

    // At most this many latencies of each kind are kept between two collections.
    static constexpr std::size_t MaxLatencies = 10;

    static RewardedAdsManager& Instance();
    // A fresh facade with no library, for tests.
    static void ResetInstance();

    // Runs every library initializer of the tag "Ads"; `callback` comes once all have reported.
    void Initialize(std::function<void()> callback);

    void SetUserConsent(bool consent);
    void SetAgeRestrictedUser(bool restricted);
    void SetDoNotSell(bool doNotSell);
    bool HasUserConsentSet() const { return userConsent.has_value(); }
    bool UserConsentValue() const { return userConsent.value_or(false); }
    bool HasAgeRestrictedUserSet() const { return ageRestrictedUser.has_value(); }
    bool IsAgeRestrictedUser() const { return ageRestrictedUser.value_or(false); }
    bool HasDoNotSellSet() const { return doNotSell.has_value(); }
    bool DoNotSellValue() const { return doNotSell.value_or(false); }
    // The same switches with "never set" as nullopt.
    std::optional<bool> UserConsent() const { return userConsent; }
    std::optional<bool> DoNotSell() const { return doNotSell; }
    std::optional<bool> AgeRestrictedUser() const { return ageRestrictedUser; }

    // Keeps the library (null is ignored), ordered by ascending priority. The facade shares it.
    void RegisterAdLibrary(std::shared_ptr<IZorvekAdLibrary> library);
    bool IsRewardedAdAvailable() const;
    // The first library, by priority, with a video ready shows it, and `callback` gets its answer
    // (true: the reward was earned). With none ready, `callback` gets false before this returns.
    // `context` names the caller's placement; it stays here.
    void ShowRewardedAd(const std::string& context, std::function<void(bool)> callback);

    // Keeps the id and hands it to every registered library, so none keeps an earlier player's.
    void SetUserId(const std::string& userId);
    bool HasCachedUserId() const { return !cachedUserId.empty(); }
    const std::string& CachedUserId() const { return cachedUserId; }
    const std::string& UserId() const { return cachedUserId; }

    void TrackAdError(const std::string& id);
    std::map<std::string, int> GetErrors();
    void MarkRewardedRequestStatus(bool success);
    int RewardedRequestsFaild() const { return rewardedRequestsFailed; }
    int RewardedRequestsSucceeded() const { return rewardedRequestsSucceeded; }
    void ClearRewardedRequestStates();
    void NotifyRewardedLatency(float seconds);
    void NotifyInterstitialLatency(float seconds);
    bool HasRewardedAdsLatency() const { return !rewardedLatency.empty(); }
    bool HasInterstitialLatency() const { return !interstitialLatency.empty(); }
    std::vector<AdLatencyInfo> GetRewardedAdsLatency();
    std::vector<AdLatencyInfo> GetInterstitialLatency();

private:
    std::optional<bool> userConsent;
    std::optional<bool> ageRestrictedUser;
    std::optional<bool> doNotSell;
    std::vector<std::shared_ptr<IZorvekAdLibrary>> adLibraries;
    std::string cachedUserId;
    std::map<std::string, int> errors;
    int rewardedRequestsFailed = 0;
    int rewardedRequestsSucceeded = 0;
    std::vector<AdLatencyInfo> rewardedLatency;
    std::vector<AdLatencyInfo> interstitialLatency;
};
