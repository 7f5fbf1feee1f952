#pragma once
// One text the player sees, in every language: Texts[language value]. Held inside editor-made data
// (screens, configs, tutorial and notification texts). In an asset the property names the key of
// its text in the game's text table (text_table.h) as its id, and takes its texts from there:
//
//   "title": { "id": "items.boost_x2_1h.title" }
//
// Only Texts is read at run time; the other fields are the editor's bookkeeping.

#include "engine/assets/asset_reader.h"
#include "ui/framework/supported_languages.h"

#include <string>
#include <vector>

struct LocalizableTextProperty {
    std::string id;          // the text's key; a GUID text for properties made in the editor
    std::string assetGuid;   // the editor identity of the asset holding the property
    bool DontExport = false;
    std::vector<std::string> Texts;  // by language value; may be shorter than nine or empty
    int DataVersion = 0;

    // The property of `key` in the game's text table; without texts (and a logged warning) when
    // the table has no such key.
    static LocalizableTextProperty FromKey(const std::string& key);

    // Texts[language]; "" when there is no text for it.
    std::string GetText(SupportedLanguages language) const;

    // The text in the current language (LanguageManager); the English text when that one is
    // empty; "" when there is none.
    std::string LocalizedText() const;
    // The same for a given language.
    std::string LocalizedText(SupportedLanguages language) const;

    // Editor operations. AddText grows Texts with empty texts up to the language and stores the
    // text there.
    void AddText(SupportedLanguages language, std::string text);
    // Takes a new asset guid, forgetting the id made for the old one; then makes an id when there
    // is none. True when a new id was made.
    bool EnsureId(const std::string& newAssetGuid);
    // Takes the asset guid and always makes a new id. True.
    bool RegenerateId(const std::string& newAssetGuid);
    const std::string& GetId() const { return id; }

    // Reads {"id": key} and fills Texts from the game's text table.
    void Read(engine::AssetReader& reader);
};

// A text shared by several places, as an asset of its own in "localization/shared":
//
//   { "text": { "id": "floor.bot.vip" } }
struct LocalizableTextPropertyAsset {
    static constexpr std::string_view AssetFolder = "localization/shared";

    LocalizableTextProperty text;

    const LocalizableTextProperty& Text() const { return text; }
    void Read(engine::AssetReader& reader) { reader.Field("text", text); }
};
