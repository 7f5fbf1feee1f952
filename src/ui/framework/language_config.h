#pragma once
// Which languages the game offers, from the asset "localization/LanguageConfig.json":
//
//   { "supportedLanguageList": [0, 1, 2] }
//
// with the values of SupportedLanguages. A stored or detected language outside the list is
// replaced by English.

#include "engine/assets/asset_reader.h"
#include "ui/framework/supported_languages.h"

#include <string_view>
#include <vector>

struct LanguageConfig {
    static constexpr std::string_view AssetFolder = "localization";
    static constexpr std::string_view AssetId = "LanguageConfig";

    std::vector<SupportedLanguages> supportedLanguageList;

    void Read(engine::AssetReader& reader) { reader.Field("supportedLanguageList", supportedLanguageList); }
};
