#pragma once
// The ad network's settings, from the data asset "MaxApplovinConfig" (assets/ads/): the app's key
// and one ad unit per kind of ad and platform. The game runs the Android ones; a kind of ad is
// active when its unit id is not empty. Only rewarded videos are used.

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"

struct MaxApplovinConfig {
    static constexpr std::string_view AssetFolder = "ads";
    static constexpr std::string_view AssetId = "MaxApplovinConfig";

    std::string sdkKey;
    std::string androidRewardeddAdUnit;
    std::string iosRewardeddAdUnit;
    std::string androidInterstitialAdUnit;
    std::string iosInterstitialAdUnit;
    std::string androidBannerAdUnit;
    std::string iosBannerAdUnit;
    std::string adMobAppId;
    std::string adMobiOSAppId;

    const std::string& RewardedAdUnit() const { return androidRewardeddAdUnit; }
    bool HasRewardedAds() const { return !androidRewardeddAdUnit.empty(); }
    bool HasInterstitialAds() const { return !androidInterstitialAdUnit.empty(); }
    bool HasBannerAds() const { return !androidBannerAdUnit.empty(); }

    void Read(engine::AssetReader& reader) {
        reader.Field("sdkKey", sdkKey);
        reader.Field("androidRewardeddAdUnit", androidRewardeddAdUnit);
        reader.Field("iosRewardeddAdUnit", iosRewardeddAdUnit);
        reader.Field("androidInterstitialAdUnit", androidInterstitialAdUnit);
        reader.Field("iosInterstitialAdUnit", iosInterstitialAdUnit);
        reader.Field("androidBannerAdUnit", androidBannerAdUnit);
        reader.Field("iosBannerAdUnit", iosBannerAdUnit);
        reader.Field("adMobAppId", adMobAppId);
        reader.Field("adMobiOSAppId", adMobiOSAppId);
    }
};

class MaxApplovinConfigManager {
public:
    // The asset, read on first use; an unreadable one leaves every unit empty (no ads), with an
    // error line.
    static const MaxApplovinConfig& Config();
};
