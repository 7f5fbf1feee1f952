/*
 * Builds a property from a text table key, looks up its text by language with English as the
 * fallback, and manages the id that ties it to an asset. Texts is indexed by the numeric language
 * value, so every access checks that the language is known and that the list is long enough. Read
 * goes through FromKey, so loaded properties and those made in code are filled the same way.
 */
#include "ui/framework/localizable_text_property.h"

#include "engine/system/guid.h"
#include "foundation/logger.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/text_table.h"

LocalizableTextProperty LocalizableTextProperty::FromKey(const std::string& key) {
    LocalizableTextProperty property;
    property.id = key;
    property.Texts = GameTexts().TextsOf(key);
    // An unknown key is not fatal: the property keeps its id and renders as an empty text.
    if (property.Texts.empty()) Logger("Localization").Warn("No texts for the key \"" + key + "\".");
    return property;
}

std::string LocalizableTextProperty::GetText(SupportedLanguages language) const {
    if (!IsKnownLanguage(language)) return {};
    const auto index = static_cast<std::size_t>(language);
    if (index >= Texts.size()) return {};
    return Texts[index];
}

std::string LocalizableTextProperty::LocalizedText() const {
    return LocalizedText(LanguageManager::Instance().Language());
}

std::string LocalizableTextProperty::LocalizedText(SupportedLanguages language) const {
    std::string text = GetText(language);
    // An empty entry counts as missing, so gaps in Texts also fall back to English. The language
    // test saves a second lookup when English itself is empty.
    if (text.empty() && language != SupportedLanguages::EN) text = GetText(SupportedLanguages::EN);
    return text;
}

void LocalizableTextProperty::AddText(SupportedLanguages language, std::string text) {
    if (!IsKnownLanguage(language)) return;
    const auto index = static_cast<std::size_t>(language);
    // Storing value 3 in an empty list makes four entries, the first three empty. A list that is
    // already long enough is never shortened.
    if (Texts.size() <= index) Texts.resize(index + 1);
    Texts[index] = std::move(text);
}

bool LocalizableTextProperty::EnsureId(const std::string& newAssetGuid) {
    // A different guid means the property now sits in another asset, for instance as a copy, so
    // the old id is dropped to keep the two from sharing one.
    if (newAssetGuid != assetGuid) {
        id.clear();
        assetGuid = newAssetGuid;
    }
    if (!id.empty()) return false;
    id = engine::NewGuid();
    return true;
}

bool LocalizableTextProperty::RegenerateId(const std::string& newAssetGuid) {
    assetGuid = newAssetGuid;
    id = engine::NewGuid();
    return true;
}

void LocalizableTextProperty::Read(engine::AssetReader& reader) {
    std::string key;
    reader.Field("id", key);
    // A failed read leaves the property untouched. A successful one replaces it whole, which also
    // resets assetGuid, DontExport and DataVersion to their defaults.
    if (reader.Failed()) return;
    *this = FromKey(key);
}
