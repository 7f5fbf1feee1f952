#pragma once
// When the rating prompt may ask, and where its feedback mails go: game data, loaded from
// "balancing/rating".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "foundation/zv_time_span.h"
#include "script/condition_list.h"

struct RatingPromptSettings {
    static constexpr std::string_view AssetFolder = "balancing/rating";

    ConditionList condition;      // must hold for a prompt to be queued; empty holds
    ZVTimeSpan delay;             // the least time from one answered prompt to the next
    std::int32_t maxPopupCount = 5;
    std::string email;            // the support address of the feedback mail

    void Read(engine::AssetReader& reader) {
        reader.Field("condition", condition);
        reader.Field("delay", delay);
        reader.Field("maxPopupCount", maxPopupCount);
        reader.Field("email", email);
    }
};
