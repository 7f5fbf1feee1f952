/*
 * Loads one JSON file per language into a table from key to a row of texts, and holds the table
 * the whole process shares. LoadFolder goes through the languages by value and collects problems
 * instead of stopping at one, comparing the keys of each later language with the English ones.
 * GameTexts builds the shared table when there is none and SetGameTexts swaps it, both under the
 * same mutex.
 */
#include "ui/framework/text_table.h"

#include "engine/assets/asset_loader.h"
#include "foundation/logger.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <set>

namespace {

std::string FileLabel(SupportedLanguages language) { return "localization/" + std::string(LanguageName(language)) + ".json"; }

// The file's key-to-text object, or nullopt with the problem noted.
std::optional<std::map<std::string, std::string>> ReadLanguageFile(const std::filesystem::path& folder,
                                                                   SupportedLanguages language,
                                                                   std::vector<std::string>& problems) {
    const std::string label = FileLabel(language);
    std::ifstream file(folder / (std::string(LanguageName(language)) + ".json"), std::ios::binary);
    if (!file) {
        problems.push_back(label + ": file not found");
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so a syntax error comes back as a discarded
    // value and ends up in the problem list.
    const nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
    if (document.is_discarded()) {
        problems.push_back(label + ": malformed JSON");
        return std::nullopt;
    }
    if (!document.is_object()) {
        problems.push_back(label + ": expected an object of texts");
        return std::nullopt;
    }
    std::map<std::string, std::string> texts;
    for (const auto& [key, value] : document.items()) {
        // Only the bad entry is dropped and the file's other texts are kept. In a language other
        // than English, such a key is then also reported as missing if English has it.
        if (!value.is_string()) {
            problems.push_back(label + ": " + key + ": expected a string");
            continue;
        }
        texts.emplace(key, value.get<std::string>());
    }
    return texts;
}

}  // namespace

TextTableLoad TextTable::LoadFolder(const std::filesystem::path& folder) {
    auto table = std::make_shared<TextTable>();
    std::vector<std::string> problems;
    std::set<std::string> englishKeys;
    bool englishRead = false;

    // English has value 0, so its keys are collected before any other language is compared with
    // them.
    for (int value = 0; value < SupportedLanguagesCount; ++value) {
        const auto language = static_cast<SupportedLanguages>(value);
        const auto texts = ReadLanguageFile(folder, language, problems);
        if (!texts) continue;
        for (const auto& [key, text] : *texts) table->Set(language, key, text);

        if (language == SupportedLanguages::EN) {
            englishRead = true;
            for (const auto& [key, text] : *texts) englishKeys.insert(key);
            continue;
        }
        // Without the English file there is nothing to compare with: the empty key set would make
        // every key of this language look unknown.
        if (!englishRead) continue;
        for (const std::string& key : englishKeys) {
            if (!texts->contains(key)) problems.push_back(FileLabel(language) + ": missing key \"" + key + "\"");
        }
        for (const auto& [key, text] : *texts) {
            if (!englishKeys.contains(key)) problems.push_back(FileLabel(language) + ": unknown key \"" + key + "\"");
        }
    }
    return {std::move(table), std::move(problems)};
}

std::vector<std::string> TextTable::TextsOf(std::string_view key) const {
    // The map's transparent comparator std::less<> lets find take the string_view without building
    // a std::string.
    const auto found = texts_.find(key);
    if (found == texts_.end()) return {};
    return found->second;
}

bool TextTable::Contains(std::string_view key) const { return texts_.find(key) != texts_.end(); }

std::vector<std::string> TextTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const auto& [key, texts] : texts_) keys.push_back(key);
    return keys;
}

void TextTable::Set(SupportedLanguages language, std::string key, std::string text) {
    // Guards the index below, which must lie between 0 and 8.
    if (!IsKnownLanguage(language)) return;
    auto& texts = texts_[std::move(key)];
    // Gives a new key a row of nine empty texts and leaves an existing row as it is. Setting only
    // FR (2) therefore yields "" at the other eight positions.
    texts.resize(SupportedLanguagesCount);
    texts[static_cast<std::size_t>(language)] = std::move(text);
}

namespace {

std::mutex gameTextsMutex;
std::shared_ptr<const TextTable> gameTexts;

}  // namespace

const TextTable& GameTexts() {
    // Held during the whole load, so a second thread asking at the same time waits for the
    // finished table instead of reading the files again.
    std::lock_guard lock(gameTextsMutex);
    if (!gameTexts) {
        TextTableLoad load = TextTable::LoadFolder(engine::Assets().Folder() / "localization");
        Logger logger("Localization");
        for (const std::string& problem : load.problems) logger.Error(problem);
        gameTexts = std::move(load.table);
    }
    return *gameTexts;
}

void SetGameTexts(std::shared_ptr<const TextTable> table) {
    std::lock_guard lock(gameTextsMutex);
    gameTexts = std::move(table);
}
