#pragma once
// One text the tutorial shows the player, in every language:
//
//   assets/tutorials/texts/Text_FirstUpgrade.json   { "text": { "id": "tutorial.first_upgrade" } }

#include "engine/assets/asset_reader.h"
#include "ui/framework/localizable_text_property.h"

#include <string>

struct TutorialTextConfig {
    static constexpr std::string_view AssetFolder = "tutorials/texts";

    LocalizableTextProperty text;

    // The text in the current language, with the English one standing in for a missing one.
    std::string LocalizedText() const { return text.LocalizedText(); }

    void Read(engine::AssetReader& reader) { reader.Field("text", text); }
};
