#pragma once
// The game's texts in every language, by key. The texts are data files in the assets folder, one
// per language, named after the language ("localization/EN.json", "localization/ES_ES.json"), each
// a flat JSON object of key to text:
//
//   { "floor.level": "Level ##1##", "shop.title": "Shop" }
//
// Keys name a text by where it is used, with dots between the parts. English is the reference: a
// key it lacks is reported, and every other language must hold exactly its keys. A text property
// in an editor-made asset names its key as its id (see localizable_text_property.h).

#include "ui/framework/supported_languages.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TextTable;

struct TextTableLoad {
    std::shared_ptr<const TextTable> table;  // never null: what could be read, maybe nothing
    // One line per problem, naming the file: "localization/DE.json: missing key \"shop.title\"".
    // Empty when every file was read and every language holds the English keys.
    std::vector<std::string> problems;
};

class TextTable {
public:
    // Reads the nine language files from `folder` (the assets' "localization" folder). A missing
    // or malformed file is a problem and leaves its language empty, so its texts fall back to
    // English where they are shown.
    static TextTableLoad LoadFolder(const std::filesystem::path& folder);

    // The key's texts indexed by language value, "" where a language lacks the key; empty when no
    // language has it.
    std::vector<std::string> TextsOf(std::string_view key) const;
    bool Contains(std::string_view key) const;
    // Every key of any language, sorted.
    std::vector<std::string> Keys() const;

    // Puts one text in place; for tables built in code.
    void Set(SupportedLanguages language, std::string key, std::string text);

private:
    std::map<std::string, std::vector<std::string>, std::less<>> texts_;
};

// The process-wide table, read from the assets folder's "localization" folder on first use (each
// problem is logged once then). SetGameTexts replaces it; null reads it afresh on next use.
const TextTable& GameTexts();
void SetGameTexts(std::shared_ptr<const TextTable> table);
