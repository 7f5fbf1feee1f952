/*
 * Ties the rewarded-ads facade to the platform's ad SDK through one shared library object.
 * InitAdLib registers that object and starts it; Initialize queues callbacks while the SDK starts,
 * and OnSDKInitialized hands over the consent switches, sets up the rewarded unit and then answers
 * the queue. Shows and availability go to the rewarded-ad manager, which has no video to offer
 * until that setup has run.
 */
#include "services/ads/max_app_lovin_manager.h"

#include "foundation/logger.h"
#include "game/ads/rewarded_ads_manager.h"

namespace {

Logger& Log() {
    static Logger log("MaxAppLovinManager");
    return log;
}

std::shared_ptr<MaxAppLovinManager>& Single() {
    static std::shared_ptr<MaxAppLovinManager> instance;
    return instance;
}

}  // namespace

std::shared_ptr<MaxAppLovinManager> MaxAppLovinManager::Instance() {
    std::shared_ptr<MaxAppLovinManager>& instance = Single();
    if (!instance) instance = std::make_shared<MaxAppLovinManager>(MaxApplovinConfigManager::Config());
    return instance;
}

void MaxAppLovinManager::ResetInstance() { Single().reset(); }

void MaxAppLovinManager::InitAdLib(std::function<void()> callback) {
    std::shared_ptr<MaxAppLovinManager> library = Instance();
    // Registered before the start, because without an ad network Initialize finishes, and calls
    // back, before it returns.
    RewardedAdsManager::Instance().RegisterAdLibrary(library);
    library->Initialize(std::move(callback));
}

MaxAppLovinManager::MaxAppLovinManager(MaxApplovinConfig config) : config(std::move(config)) {}

void MaxAppLovinManager::Initialize(std::function<void()> callback) {
    if (state == State::Initialized) {
        if (callback) callback();
        return;
    }
    // Queued before the Initializing check, so a caller arriving during the start waits for it
    // instead of launching a second one.
    if (callback) initCallbacks.AddCallback(engine::Action::Lambda(std::move(callback)));
    if (state == State::Initializing) return;

    Log().Info("Initialize()");
    state = State::Initializing;
    sdk = platform::Ads();
    if (sdk == nullptr) {
        Log().Info("No ad network on this platform; no rewarded videos");
        OnSDKInitialized();
        return;
    }
    const RewardedAdsManager& ads = RewardedAdsManager::Instance();
    if (ads.HasCachedUserId()) sdk->SetUserId(ads.CachedUserId());
    // The weak pointer expires with this object, so an SDK answer that comes later does not touch
    // a dead `this`.
    std::weak_ptr<bool> life = alive;
    sdk->Initialize(config.sdkKey, [this, life] {
        if (life.lock()) OnSDKInitialized();
    });
}

void MaxAppLovinManager::OnSDKInitialized() {
    Log().Info("OnSDKInitialized()");
    state = State::Initialized;
    if (sdk != nullptr) {
        // Switches never set stay unsaid, so the network keeps its own default for them.
        const RewardedAdsManager& ads = RewardedAdsManager::Instance();
        if (ads.HasUserConsentSet()) sdk->SetHasUserConsent(ads.UserConsentValue());
        if (ads.HasAgeRestrictedUserSet()) sdk->SetIsAgeRestrictedUser(ads.IsAgeRestrictedUser());
        if (ads.HasDoNotSellSet()) sdk->SetDoNotSell(ads.DoNotSellValue());
        // Given again because the id may have been cached only while the SDK was starting.
        if (ads.HasCachedUserId()) sdk->SetUserId(ads.CachedUserId());
        // Comes after the consent switches because it requests the first video straight away.
        if (config.HasRewardedAds()) rewardedAds.Initialize(*sdk, config.RewardedAdUnit());
    }
    initCallbacks.CallCallbacks();
}

bool MaxAppLovinManager::RewardedAdAvailable() { return rewardedAds.IsReady(); }

void MaxAppLovinManager::ShowRewardedAd(std::function<void(bool)> rewardCallback) {
    rewardedAds.Show(std::move(rewardCallback));
}

void MaxAppLovinManager::SetUserId(const std::string& userId) {
    // Before Initialize there is no SDK to tell; Initialize takes the id from the facade's cache
    // instead.
    if (sdk != nullptr) sdk->SetUserId(userId);
}
