/*
 * Keeps the registered ad libraries in priority order, sends each show request to the first one
 * with a video ready, and gathers counters until telemetry collects them. Errors and latencies are
 * emptied by the call that reads them, while the request counts are read first and reset by a
 * separate call. The single instance is made on first use, and ResetInstance drops it, so
 * references taken earlier dangle.
 */
#include "game/ads/rewarded_ads_manager.h"

#include <algorithm>

#include "game/economy/time_manager.h"
#include "foundation/library_base.h"

namespace {

std::unique_ptr<RewardedAdsManager>& Single() {
    static std::unique_ptr<RewardedAdsManager> instance;
    return instance;
}

// A full list drops the new entry, not the oldest: of 12 latencies noted between two collections,
// the first 10 are kept.
void NoteLatency(std::vector<RewardedAdsManager::AdLatencyInfo>& list, float seconds) {
    if (list.size() >= RewardedAdsManager::MaxLatencies) return;
    list.push_back({TimeManager::UtcNow(), seconds});
}

template <class T>
T TakeAll(T& from) {
    // Swapping with a fresh container guarantees that the source is left empty, which a plain move
    // does not promise for every type.
    T taken;
    taken.swap(from);
    return taken;
}

}  // namespace

RewardedAdsManager& RewardedAdsManager::Instance() {
    std::unique_ptr<RewardedAdsManager>& instance = Single();
    if (!instance) instance = std::make_unique<RewardedAdsManager>();
    return *instance;
}

void RewardedAdsManager::ResetInstance() { Single().reset(); }

void RewardedAdsManager::Initialize(std::function<void()> callback) {
    LibraryBase::InitializeLibsByTag("Ads", std::move(callback));
}

void RewardedAdsManager::SetUserConsent(bool consent) { userConsent = consent; }
void RewardedAdsManager::SetAgeRestrictedUser(bool restricted) { ageRestrictedUser = restricted; }
void RewardedAdsManager::SetDoNotSell(bool value) { doNotSell = value; }

void RewardedAdsManager::RegisterAdLibrary(std::shared_ptr<IZorvekAdLibrary> library) {
    if (!library) return;
    adLibraries.push_back(std::move(library));
    // Sorted on each registration, so the walks need no sorting. Being stable, it keeps equal
    // priorities in registration order: 2, 1, 2 becomes 1, then the first 2, then the second.
    std::stable_sort(adLibraries.begin(), adLibraries.end(),
                     [](const auto& a, const auto& b) { return a->GetPriority() < b->GetPriority(); });
}

bool RewardedAdsManager::IsRewardedAdAvailable() const {
    return std::any_of(adLibraries.begin(), adLibraries.end(), [](const auto& library) { return library->RewardedAdAvailable(); });
}

void RewardedAdsManager::ShowRewardedAd(const std::string&, std::function<void(bool)> callback) {
    // A copy: a library's answer may register another library while the walk is on.
    const std::vector<std::shared_ptr<IZorvekAdLibrary>> libraries = adLibraries;
    for (const auto& library : libraries) {
        if (!library->RewardedAdAvailable()) continue;
        // Moving the callback inside the loop works only because the return follows at once;
        // skipped libraries leave it untouched for the next one or for the final false.
        library->ShowRewardedAd([callback = std::move(callback)](bool rewarded) {
            if (callback) callback(rewarded);
        });
        return;
    }
    if (callback) callback(false);
}

void RewardedAdsManager::SetUserId(const std::string& userId) {
    cachedUserId = userId;
    for (const auto& library : adLibraries) library->SetUserId(userId);
}

void RewardedAdsManager::TrackAdError(const std::string& id) { ++errors[id]; }

std::map<std::string, int> RewardedAdsManager::GetErrors() { return TakeAll(errors); }

void RewardedAdsManager::MarkRewardedRequestStatus(bool success) {
    if (success) {
        ++rewardedRequestsSucceeded;
    } else {
        ++rewardedRequestsFailed;
    }
}

void RewardedAdsManager::ClearRewardedRequestStates() { rewardedRequestsFailed = rewardedRequestsSucceeded = 0; }

void RewardedAdsManager::NotifyRewardedLatency(float seconds) { NoteLatency(rewardedLatency, seconds); }
void RewardedAdsManager::NotifyInterstitialLatency(float seconds) { NoteLatency(interstitialLatency, seconds); }

std::vector<RewardedAdsManager::AdLatencyInfo> RewardedAdsManager::GetRewardedAdsLatency() { return TakeAll(rewardedLatency); }
std::vector<RewardedAdsManager::AdLatencyInfo> RewardedAdsManager::GetInterstitialLatency() { return TakeAll(interstitialLatency); }
