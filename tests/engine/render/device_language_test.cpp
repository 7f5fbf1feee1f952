/*
 * Checks how a locale name, or the process environment, becomes a SystemLanguage. A table covers
 * the names, and a fixture covers the lookup through LC_ALL, LC_MESSAGES and LANG with an override
 * above them. These settings belong to the whole process, so the fixture clears the variables
 * before a test and afterwards restores them and drops the override.
 */
#include "engine/render/device_language.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

TEST(DeviceLanguageTest, LocaleNamesMapToTheirLanguage) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Case and separator do not matter ("PT-pt"), and region, encoding and modifier are ignored.
    // The language part must match as a whole: "english" starts with "en" yet stays Unknown.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English}, {"de_DE.UTF-8@euro", SystemLanguage::German},
        {"fr_CA", SystemLanguage::French},        {"it", SystemLanguage::Italian},
        {"es_ES.UTF-8", SystemLanguage::Spanish}, {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese}, {"PT-pt", SystemLanguage::Portuguese},
        {"ja_JP.eucJP", SystemLanguage::Japanese}, {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"nl_NL.UTF-8", SystemLanguage::Unknown}, {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},       {"", SystemLanguage::Unknown},
        {"english", SystemLanguage::Unknown},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;
}

class DeviceLanguageEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // The value is copied because later environment changes may invalidate the pointer
            // from getenv. An empty optional records "not set", as distinct from set but empty.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
        SetDeviceLanguageOverride(std::nullopt);
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DeviceLanguageEnvironmentTest, FirstSetVariableWinsAndTheOverrideBeatsThemAll) {
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Unknown);
    // Variables are set from lowest to highest priority, so each step shows the new one beating
    // those still set below it.
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::German);
    setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Japanese);
    setenv("LC_ALL", "", 1);  // empty counts as not set
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Japanese);
    setenv("LC_ALL", "ko_KR", 1);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
    SetDeviceLanguageOverride(SystemLanguage::French);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::French);
    SetDeviceLanguageOverride(std::nullopt);
    EXPECT_EQ(DeviceLanguage(), SystemLanguage::Korean);
}

}  // namespace
}  // namespace engine
