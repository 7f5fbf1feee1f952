// Checks over the shipped text files in assets/localization.

#include "ui/framework/text_table.h"

#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "ui/framework/language_config.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace {

// A fatal ASSERT needs a function returning void, so this records a failure with EXPECT and goes
// on with a relative folder name.
std::filesystem::path AssetsFolder() {
    const auto folder = engine::FindAssetsFolder();
    EXPECT_TRUE(folder) << "no assets folder";
    return folder.value_or("assets");
}

// A multiset ignores order but counts repeats: a translation may put ##2## before ##1##, yet using
// ##1## twice where English has it once is a difference.
std::multiset<std::string> PlaceholdersOf(const std::string& text) {
    static const std::regex placeholder("##[1-4]##");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

TEST(LocalizationDataTest, EveryLanguageFileHoldsExactlyTheEnglishKeys) {
    const TextTableLoad load = TextTable::LoadFolder(AssetsFolder() / "localization");
    EXPECT_TRUE(load.problems.empty()) << ::testing::PrintToString(load.problems);
    // Without this, files that all hold no keys would agree with each other and pass.
    EXPECT_GT(load.table->Keys().size(), 50u);
}

TEST(LocalizationDataTest, EveryTextIsTranslatedWithTheSamePlaceholders) {
    const TextTableLoad load = TextTable::LoadFolder(AssetsFolder() / "localization");
    for (const std::string& key : load.table->Keys()) {
        const std::vector<std::string> texts = load.table->TextsOf(key);
        // Fatal, because the loop below indexes texts by language and would read past the end of a
        // shorter list.
        ASSERT_EQ(texts.size(), static_cast<std::size_t>(SupportedLanguagesCount)) << key;
        const auto english = PlaceholdersOf(texts[0]);
        // Starts at English, whose placeholders trivially match, so that an empty English text is
        // found too.
        for (int value = 0; value < SupportedLanguagesCount; ++value) {
            const auto language = LanguageName(static_cast<SupportedLanguages>(value));
            EXPECT_FALSE(texts[value].empty()) << key << " in " << language;
            EXPECT_EQ(PlaceholdersOf(texts[value]), english) << key << " in " << language;
        }
    }
}

TEST(LocalizationDataTest, TheShippedConfigOffersAllNineLanguages) {
    engine::AssetLoader loader(AssetsFolder());
    const auto config = loader.Load<LanguageConfig>(std::string(LanguageConfig::AssetId));
    ASSERT_TRUE(config) << config.error;
    // The set drops duplicates: nine entries with one language listed twice would count as eight.
    std::set<SupportedLanguages> offered(config.asset->supportedLanguageList.begin(),
                                         config.asset->supportedLanguageList.end());
    EXPECT_EQ(offered.size(), 9u);
    for (SupportedLanguages language : offered) EXPECT_TRUE(IsKnownLanguage(language));
}

}  // namespace
