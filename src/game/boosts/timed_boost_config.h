#pragma once
// Which HUD entry counts down a boost of each kind: editor-made assets, the entry's view template
// named as the template registry knows it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"
#include "statedb/partitions/global_boost_types.h"

struct TimedBoostConfig {
    static constexpr std::string_view AssetFolder = "timed_boosts";

    GlobalBoostTypes type = GlobalBoostTypes::Unknown;
    std::string uiTemplate;

    GlobalBoostTypes Type() const { return type; }
    const std::string& UiTemplate() const { return uiTemplate; }

    void Read(engine::AssetReader& reader) {
        reader.Field("type", type);
        reader.Field("uiTemplate", uiTemplate);
    }
};

class TimedBoostConfigList : public GenericList<engine::AssetRef<TimedBoostConfig>> {};

struct TimedBoostListConfig {
    static constexpr std::string_view AssetFolder = "timed_boost_lists";

    TimedBoostConfigList boosts;

    // The configs in asset order; empty references are left out.
    std::vector<const TimedBoostConfig*> Boosts() const {
        std::vector<const TimedBoostConfig*> configs;
        for (const auto& boost : boosts) {
            if (boost) configs.push_back(boost.Get());
        }
        return configs;
    }

    void Read(engine::AssetReader& reader) { reader.Field("boosts", boosts.data); }
};
