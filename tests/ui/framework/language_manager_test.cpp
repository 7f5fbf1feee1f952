#include "ui/framework/language_manager.h"

#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "engine/files/fault_injecting_file_system.h"
#include "support/recording_log.h"
#include "ui/framework/localization_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using L = SupportedLanguages;

const std::vector<L> withoutJapanese = {L::EN, L::DE, L::FR, L::IT, L::ES_ES, L::RU, L::PT_BR, L::KO};

TEST(LanguageManagerTest, DetectsTheLanguageFromDeviceStoredChoiceAndOffer) {
    const struct {
        const char* what;
        const char* device;
        std::optional<std::string> langDat;
        std::vector<L> offered;
        L expected;
    } cases[] = {
        {"German device, nothing stored", "de", std::nullopt, AllLanguages(), L::DE},
        {"Dutch device", "nl", std::nullopt, AllLanguages(), L::EN},
        {"device says nothing", "", std::nullopt, AllLanguages(), L::EN},
        {"each device language maps", "pt", std::nullopt, AllLanguages(), L::PT_BR},
        {"Spanish device", "es", std::nullopt, AllLanguages(), L::ES_ES},
        {"Korean device", "ko", std::nullopt, AllLanguages(), L::KO},
        {"German device, German not offered", "de", std::nullopt, {L::EN, L::FR}, L::EN},
        {"stored choice wins over the device", "de", std::string("\x02", 1), AllLanguages(), L::FR},
        {"stored Japanese no longer offered", "de", std::string("\x07", 1), withoutJapanese, L::EN},
        {"empty file", "de", std::string(), AllLanguages(), L::EN},
        {"out-of-range byte", "de", std::string("\x09", 1), AllLanguages(), L::EN},
        {"byte 255", "fr", std::string("\xff", 1), AllLanguages(), L::EN},
        {"only the first byte counts", "en", std::string("\x05\x01", 2), AllLanguages(), L::RU},
    };
    for (const auto& c : cases) {
        LocalizationScope scope;
        scope.SetDevice(c.device);
        if (c.langDat) scope.WriteLangDat(*c.langDat);
        LanguageManager& manager = scope.StartRun(c.offered);
        EXPECT_EQ(manager.Language(), c.expected) << c.what;
    }
}

TEST(LanguageManagerTest, DetectsOncePerRun) {
    LocalizationScope scope;
    scope.SetDevice("de");
    LanguageManager& manager = scope.StartRun(AllLanguages());
    ASSERT_EQ(manager.Language(), L::DE);

    scope.SetDevice("fr");
    scope.WriteLangDat("\x03");
    EXPECT_EQ(manager.Language(), L::DE);
}

TEST(LanguageManagerTest, SetLanguageStoresOneByteAndTheNextRunFindsIt) {
    LocalizationScope scope;
    scope.SetDevice("de");
    LanguageManager& manager = scope.StartRun(AllLanguages());
    int changes = 0;
    auto listening = manager.LanguageChanged.Subscribe(engine::Action::Lambda([&] {
        ++changes;
        EXPECT_EQ(manager.Language(), L::FR) << "the language is current when the event is raised";
    }));

    EXPECT_TRUE(manager.SetLanguage(L::FR));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(manager.Language(), L::FR);
    EXPECT_EQ(engine::Files().ReadAll("lang.dat"), (engine::Bytes{2}));

    LanguageManager& nextRun = scope.StartRun(AllLanguages());
    EXPECT_EQ(nextRun.Language(), L::FR);
}

TEST(LanguageManagerTest, SetLanguageWritesOverTheFirstByteWithoutShorteningTheFile) {
    LocalizationScope scope;
    scope.WriteLangDat("\x07\x09");
    LanguageManager& manager = scope.StartRun(AllLanguages());
    ASSERT_TRUE(manager.SetLanguage(L::IT));
    EXPECT_EQ(engine::Files().ReadAll("lang.dat"), (engine::Bytes{3, 9}));
}

// The config is consulted at the next start, not by the choice itself.
TEST(LanguageManagerTest, AChoiceOutsideTheOfferHoldsForTheRunAndFallsBackAtTheNextStart) {
    LocalizationScope scope;
    scope.SetDevice("de");
    LanguageManager& manager = scope.StartRun({L::EN, L::DE});
    manager.SetLanguage(L::JA);
    EXPECT_EQ(manager.Language(), L::JA);
    EXPECT_EQ(scope.StartRun({L::EN, L::DE}).Language(), L::EN);
}

TEST(LanguageManagerTest, AFailedWriteIsReportedButTheLanguageStillChanges) {
    LocalizationScope scope;
    auto faulty = std::make_shared<engine::FaultInjectingFileSystem>(
        std::make_shared<engine::DiskFileSystem>(scope.dataFolder.Path()));
    faulty->FailWriteCall(1);
    engine::SetFiles(faulty);
    RecordingLog log;

    LanguageManager& manager = scope.StartRun(AllLanguages());
    int changes = 0;
    auto listening = manager.LanguageChanged.Subscribe(engine::Action::Lambda([&] { ++changes; }));

    EXPECT_FALSE(manager.SetLanguage(L::KO));
    EXPECT_EQ(manager.Language(), L::KO);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(engine::Files().Exists("lang.dat"));
    EXPECT_TRUE(log.Contains("lang.dat"));
}

TEST(LanguageManagerTest, SupportedLanguageListIsACopyOfTheOffer) {
    LanguageManager manager(LanguageConfig{{L::EN, L::KO, L::DE}});
    std::vector<L> list = manager.SupportedLanguageList();
    EXPECT_EQ(list, (std::vector<L>{L::EN, L::KO, L::DE}));
    list.clear();
    EXPECT_EQ(manager.SupportedLanguageList().size(), 3u);
}

TEST(LanguageManagerTest, TheProcessWideManagerReadsTheShippedConfig) {
    LocalizationScope scope;
    const auto assets = engine::FindAssetsFolder();
    ASSERT_TRUE(assets);
    engine::SetAssets(std::make_shared<engine::AssetLoader>(*assets));
    LanguageManager::SetInstance(nullptr);
    EXPECT_EQ(LanguageManager::Instance().SupportedLanguageList(), AllLanguages());
    engine::SetAssets(nullptr);
}

TEST(LanguageManagerTest, WithoutAConfigOnlyEnglishIsOfferedAndTheErrorIsLogged) {
    LocalizationScope scope;
    ScratchFolder emptyAssets;
    engine::SetAssets(std::make_shared<engine::AssetLoader>(emptyAssets.Path()));
    RecordingLog log;
    scope.SetDevice("de");
    LanguageManager::SetInstance(nullptr);

    EXPECT_EQ(LanguageManager::Instance().SupportedLanguageList(), (std::vector<L>{L::EN}));
    EXPECT_EQ(LanguageManager::Instance().Language(), L::EN);
    EXPECT_TRUE(log.Contains("LanguageConfig"));
    engine::SetAssets(nullptr);
}

}  // namespace
