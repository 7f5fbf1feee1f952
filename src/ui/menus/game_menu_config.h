/*
 * Holds ten strings and six condition lists that Read fills from an asset reader, each looked up
 * under the name of its own member.
 */
#pragma once
// The game menu's data delivered with the game (assets/menus/GameMenuConfig.json): its links,
// the support address and, per section, the conditions under which the section shows. The
// template builder copies them into the sections.

#include <string>
#include <string_view>

#include "engine/assets/asset_reader.h"
#include "script/condition_list.h"

struct GameMenuConfig {
    // Folder and id together name the asset, so moving or renaming the file means changing them
    // too.
    static constexpr std::string_view AssetFolder = "menus";
    static constexpr const char* AssetId = "GameMenuConfig";

    // The strings from here to the mail address recur under the same names in GameMenuGameUI,
    // whose DoSanityCheck tests them.
    std::string discordLink;
    std::string fbAndroidLink;
    std::string fbIOSLink;
    std::string fbOtherLink;
    std::string email;
    std::string tosLink;
    std::string privacyLink;
    std::string androidManageLink;
    std::string xpromoAndroidURL;
    std::string xpromoIosURL;

    ConditionList gameConditions;
    ConditionList googleConditions;
    ConditionList restoreConditions;
    ConditionList legalConditions;
    ConditionList subscriptionConditions;
    ConditionList xpromoConditions;

    // The keys are part of the asset's format: renaming one here without the asset breaks the
    // match. A new member also needs its own line, or it keeps its default, an empty string or
    // list.
    void Read(engine::AssetReader& reader) {
        reader.Field("discordLink", discordLink);
        reader.Field("fbAndroidLink", fbAndroidLink);
        reader.Field("fbIOSLink", fbIOSLink);
        reader.Field("fbOtherLink", fbOtherLink);
        reader.Field("email", email);
        reader.Field("tosLink", tosLink);
        reader.Field("privacyLink", privacyLink);
        reader.Field("androidManageLink", androidManageLink);
        reader.Field("xpromoAndroidURL", xpromoAndroidURL);
        reader.Field("xpromoIosURL", xpromoIosURL);
        reader.Field("gameConditions", gameConditions);
        reader.Field("googleConditions", googleConditions);
        reader.Field("restoreConditions", restoreConditions);
        reader.Field("legalConditions", legalConditions);
        reader.Field("subscriptionConditions", subscriptionConditions);
        reader.Field("xpromoConditions", xpromoConditions);
    }
};
