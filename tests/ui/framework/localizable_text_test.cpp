/*
 * Checks how translated texts are looked up, how cached values are filled into their ##n##
 * placeholders, and how text tables are read from JSON files and referenced by assets. A
 * LocalizableTextProperty keeps its texts in a list indexed by the language's enum value, with
 * English at index 0 as the fallback. LocalizableTextArguments remembers the values of the last
 * SetText and renders them into the property it is given, which lets the same values reappear
 * after a language change. Tests that need a current language first start a run in a
 * LocalizationScope, which installs the process-wide manager.
 */
#include "ui/framework/localizable_text_arguments.h"
#include "ui/framework/localizable_text_property.h"

#include "engine/assets/asset_loader.h"
#include "support/recording_log.h"
#include "ui/framework/localization_fixture.h"
#include "ui/framework/text_table.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using L = SupportedLanguages;

LocalizableTextProperty Property(std::vector<std::string> texts) {
    LocalizableTextProperty property;
    property.Texts = std::move(texts);
    return property;
}

TEST(LocalizableTextPropertyTest, GetTextIsEmptyWhereThereIsNoText) {
    const LocalizableTextProperty shortOne = Property({"Shop", "Laden", "Boutique"});
    EXPECT_EQ(shortOne.GetText(L::DE), "Laden");
    // Russian lies past the three texts, and the next check goes below index 0; both give an empty
    // text rather than an out-of-range read. GetText itself does not fall back to English.
    EXPECT_EQ(shortOne.GetText(L::RU), "");
    EXPECT_EQ(shortOne.GetText(static_cast<L>(-1)), "");
    EXPECT_EQ(Property({}).GetText(L::EN), "");
}

// An empty entry counts as missing, just like an index past the end: {"Shop", ""} in German has an
// index 1, but still gives "Shop". The fallback goes to English and no further, so {"", "",
// "Boutique"} in German gives an empty text and not the French one.
TEST(LocalizableTextPropertyTest, LocalizedTextFallsBackToEnglish) {
    const struct {
        const char* what;
        std::vector<std::string> texts;
        L language;
        const char* expected;
    } cases[] = {
        {"own text", {"Shop", "Laden", "Boutique"}, L::FR, "Boutique"},
        {"texts too short", {"Shop", "Laden", "Boutique"}, L::RU, "Shop"},
        {"empty own text", {"Shop", ""}, L::DE, "Shop"},
        {"no English either", {"", "", "Boutique"}, L::DE, ""},
        {"no texts at all", {}, L::KO, ""},
        {"English itself", {"", "Laden"}, L::EN, ""},
    };
    for (const auto& c : cases) {
        // Each case gets its own scope and manager, so no language choice carries over from the
        // case before.
        LocalizationScope scope;
        scope.StartRun(AllLanguages()).SetLanguage(c.language);
        EXPECT_EQ(Property(c.texts).LocalizedText(), c.expected) << c.what;
        EXPECT_EQ(Property(c.texts).LocalizedText(c.language), c.expected) << c.what;
    }
}

TEST(LocalizableTextPropertyTest, AddTextGrowsTheTextsWithEmptyOnes) {
    LocalizableTextProperty property = Property({"Shop"});
    // Italian has index 3, so the list grows from one text to four. The gaps at 1 and 2 are filled
    // with empty texts to keep each index matched to its language.
    property.AddText(L::IT, "Negozio");
    EXPECT_EQ(property.Texts, (std::vector<std::string>{"Shop", "", "", "Negozio"}));
    // The slot already exists now, so it is overwritten and the list keeps its size.
    property.AddText(L::DE, "Laden");
    EXPECT_EQ(property.Texts, (std::vector<std::string>{"Shop", "Laden", "", "Negozio"}));
}

// The result tells whether a new id was made. The property remembers the asset it made the id for,
// and a different asset guid is what makes EnsureId replace an existing id.
TEST(LocalizableTextPropertyTest, EnsureIdMakesAnIdOncePerAsset) {
    LocalizableTextProperty property;
    EXPECT_TRUE(property.EnsureId("asset-a"));
    const std::string first = property.GetId();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_FALSE(property.EnsureId("asset-a"));
    EXPECT_EQ(property.GetId(), first);

    // Copied into another asset: the old id belongs to the old asset.
    EXPECT_TRUE(property.EnsureId("asset-b"));
    EXPECT_NE(property.GetId(), first);
    EXPECT_EQ(property.assetGuid, "asset-b");

    const std::string second = property.GetId();
    // RegenerateId replaces the id even for the same asset, where EnsureId would return false and
    // keep it.
    EXPECT_TRUE(property.RegenerateId("asset-b"));
    EXPECT_NE(property.GetId(), second);
}

class LocalizableTextArgumentsTest : public ::testing::Test {
protected:
    LocalizableTextArgumentsTest() {
        level.Texts = {"Level ##1## of ##2##", "Stufe ##1## von ##2##"};
        scope.StartRun(AllLanguages());
    }
    LocalizationScope scope;
    LocalizableTextProperty level;
};

TEST_F(LocalizableTextArgumentsTest, TwoNumbersShowInTheirPlacesAndAgainAfterALanguageChange) {
    LocalizableTextArguments values;
    values.SetText(12, 7);
    EXPECT_EQ(values.Render(level), "Level 12 of 7");
    // Two ints are kept both as numbers and as strings, yet the kind reported is string2; of the
    // numeric forms tested here, only the single int has a kind of its own, int1.
    EXPECT_EQ(values.cachedData(), LocalizableTextArguments::CachedDataType::string2);
    EXPECT_EQ(values.intCache(), (std::vector<int>{12, 7}));
    EXPECT_EQ(values.stringCache(), (std::vector<std::string>{"12", "7"}));

    LanguageManager::Instance().SetLanguage(L::DE);
    EXPECT_EQ(values.Render(level), "Stufe 12 von 7");

    // French has no text: English with the same values.
    LanguageManager::Instance().SetLanguage(L::FR);
    EXPECT_EQ(values.Render(level), "Level 12 of 7");
}

TEST_F(LocalizableTextArgumentsTest, EachFormCachesItsValues) {
    LocalizableTextArguments values;
    EXPECT_EQ(values.Render(level), "Level ##1## of ##2##");
    EXPECT_EQ(values.cachedData(), LocalizableTextArguments::CachedDataType::none);

    values.SetText(-3);
    EXPECT_EQ(values.Render(level), "Level -3 of ##2##");
    EXPECT_EQ(values.cachedData(), LocalizableTextArguments::CachedDataType::int1);

    values.SetText(std::string("A"));
    EXPECT_EQ(values.Render(level), "Level A of ##2##");
    EXPECT_EQ(values.cachedData(), LocalizableTextArguments::CachedDataType::string1);

    // The third value is cached and counted in the kind although the text has no place for it.
    // Each SetText replaces the earlier values.
    values.SetText("A", "B", "C");
    EXPECT_EQ(values.Render(level), "Level A of B");
    EXPECT_EQ(values.cachedData(), LocalizableTextArguments::CachedDataType::string3);

    LocalizableTextProperty four;
    // Values go by the placeholder's number, not its position, and the placeholders touch: the
    // four hashes between 4 and 3 are the end of one and the start of the next.
    four.Texts = {"##4####3####2####1##"};
    values.SetText("a", "b", "c", "d");
    EXPECT_EQ(values.Render(four), "dcba");
    EXPECT_EQ(values.cachedData(), LocalizableTextArguments::CachedDataType::string4);
}

TEST_F(LocalizableTextArgumentsTest, ATextWithoutPlaceholdersIsShownUnchanged) {
    LocalizableTextProperty fixed;
    fixed.Texts = {"Shop"};
    LocalizableTextArguments values;
    values.SetText("ignored");
    EXPECT_EQ(values.Render(fixed), "Shop");
}

// Problems come out in language order, and keys are compared with those of the English file. A
// file that fails as a whole, like FR or IT, gives one line and no missing keys. In ES_ES the
// number 3 is not taken as a text, so shop.title is reported twice: once for its type and once as
// missing.
TEST(TextTableTest, LoadingReportsEveryProblemAndKeepsWhatItCouldRead) {
    ScratchFolder folder;
    const auto write = [&](const char* name, const char* content) {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before LoadFolder reads it.
        std::ofstream(folder.File(name), std::ios::binary) << content;
    };
    write("EN.json", R"({"shop.title": "Shop", "menu.music": "Music"})");
    write("DE.json", R"({"shop.title": "Laden", "menu.sound": "Ton"})");
    write("FR.json", R"({"shop.title": )");
    write("IT.json", R"(["Negozio"])");
    write("ES_ES.json", R"({"shop.title": 3, "menu.music": "Música"})");

    const TextTableLoad load = TextTable::LoadFolder(folder.Path());
    const std::vector<std::string> expected = {
        "localization/DE.json: missing key \"menu.music\"",
        "localization/DE.json: unknown key \"menu.sound\"",
        "localization/FR.json: malformed JSON",
        "localization/IT.json: expected an object of texts",
        "localization/ES_ES.json: shop.title: expected a string",
        "localization/ES_ES.json: missing key \"shop.title\"",
        "localization/RU.json: file not found",
        "localization/PT_BR.json: file not found",
        "localization/JA.json: file not found",
        "localization/KO.json: file not found",
    };
    EXPECT_EQ(load.problems, expected);

    ASSERT_NE(load.table, nullptr);
    const std::vector<std::string> shopTitle = load.table->TextsOf("shop.title");
    // There is a slot for each of the nine languages, even those whose file was missing or
    // unreadable; French at index 2 is empty.
    ASSERT_EQ(shopTitle.size(), 9u);
    EXPECT_EQ(shopTitle[0], "Shop");
    EXPECT_EQ(shopTitle[1], "Laden");
    EXPECT_EQ(shopTitle[2], "");
    // An unknown key gives an empty list, not nine empty texts.
    EXPECT_TRUE(load.table->TextsOf("nothing").empty());
    // The keys are sorted and come from all the files read: menu.sound is only in the German one
    // and is kept although it was reported.
    EXPECT_EQ(load.table->Keys(), (std::vector<std::string>{"menu.music", "menu.sound", "shop.title"}));
}

TEST(TextTableTest, AssetsNameTheirTextsByKey) {
    ScratchFolder assets;
    std::filesystem::create_directories(assets.Path() / "localization" / "shared");
    std::ofstream(assets.Path() / "localization" / "shared" / "VipText.json") << R"({"text": {"id": "floor.bot.vip"}})";
    std::ofstream(assets.Path() / "localization" / "shared" / "Typo.json") << R"({"text": {"id": "floor.bot.vpi"}})";

    auto table = std::make_shared<TextTable>();
    table->Set(L::EN, "floor.bot.vip", "VIP active");
    table->Set(L::DE, "floor.bot.vip", "VIP aktiv");
    // The asset files hold only an id; the texts shown for it come from this table.
    SetGameTexts(table);
    LocalizationScope scope;
    scope.StartRun(AllLanguages()).SetLanguage(L::DE);
    // Recording starts before the loads, so the message about the unknown key is caught whether it
    // is logged on loading or on lookup.
    RecordingLog log;

    engine::AssetLoader loader(assets.Path());
    const auto vip = loader.Load<LocalizableTextPropertyAsset>("VipText");
    ASSERT_TRUE(vip) << vip.error;
    EXPECT_EQ(vip.asset->Text().GetId(), "floor.bot.vip");
    EXPECT_EQ(vip.asset->Text().LocalizedText(), "VIP aktiv");

    // An id that is not in the table does not make the load fail: the asset arrives with an empty
    // text, and the log names the key.
    const auto typo = loader.Load<LocalizableTextPropertyAsset>("Typo");
    ASSERT_TRUE(typo) << typo.error;
    EXPECT_EQ(typo.asset->Text().LocalizedText(), "");
    EXPECT_TRUE(log.Contains("floor.bot.vpi"));

    SetGameTexts(nullptr);
}

}  // namespace
