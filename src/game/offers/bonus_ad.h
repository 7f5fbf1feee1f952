#pragma once
// The bonus ads the HUD offers: each grants a timed global boost for a rewarded video, or for
// free to an owner of the no-ads boost. The templates are named by the tower view's builder.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/system/date_time.h"
#include "foundation/zv_time_span.h"
#include "statedb/partitions/global_boost_types.h"

struct BonusAd {
    std::string button;      // the HUD button's template
    std::string screen;      // the offer for players who watch a video
    std::string noAdScreen;  // the offer for owners of the no-ads boost
    ZVTimeSpan bonusDuration;
    GlobalBoostTypes boostType = GlobalBoostTypes::Unknown;

    const std::string& Button() const { return button; }
    const std::string& Screen() const { return screen; }
    const std::string& NoAdScreen() const { return noAdScreen; }
    engine::TimeSpan BonusDuration() const { return bonusDuration.Timespan(); }
    GlobalBoostTypes BoostType() const { return boostType; }

    void Read(engine::AssetReader& reader) {
        reader.Field("button", button);
        reader.Field("screen", screen);
        reader.Field("noAdScreen", noAdScreen);
        reader.Field("bonusDuration", bonusDuration);
        reader.Field("boostType", boostType);
    }
};

struct BonusAdList {
    static constexpr std::string_view AssetFolder = "offers";

    std::vector<BonusAd> bonusAds;

    void Read(engine::AssetReader& reader) { reader.Field("bonusAds", bonusAds); }
};
