// The game menu and its language picker on the tower scene's menu layer, with the real template
// and the menu's data: the version line, the support mail, the links per platform, the device
// switches, fast sync and the picker's answers.

#include "ui/menus/game_menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "backend/kestrel_v2_game_db_service.h"
#include "engine/render/display_settings.h"
#include "engine/ui/rect_transform.h"
#include "game/backend_services.h"
#include "game/lifecycle/audio_manager.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/progress_records.h"
#include "engine/system/application.h"
#include "platform/device_folder.h"
#include "platform/url_opener.h"
#include "script/platform_condition.h"
#include "services/settings/local_settings_manager.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "support/scratch_folder.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/language_manager.h"
#include "ui/menus/conditional_x_promo_ui.h"
#include "ui/menus/game_menu_game_ui.h"
#include "ui/menus/game_menu_google_ui.h"
#include "ui/menus/game_menu_ios_ui.h"
#include "ui/menus/game_menu_legal_ui.h"
#include "ui/menus/game_menu_subscription_ui.h"
#include "ui/menus/language_select_screen.h"
#include "ui/tower/game_run_fixture.h"

namespace {

// Takes the place of the system's link opener and keeps each link in the order of the taps,
// repeats included, so a handler that fires twice shows up as two entries. It reports success for
// all of them.
class CapturingUrlOpener final : public platform::UrlOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Returns the first section of the menu that has the wanted type, or null if there is none. An
// empty handle is passed over, since a dynamic_cast of null gives null.
template <class Section>
Section* FindSection(GameMenuScreen& menu) {
    for (const auto& handle : menu.subUiList) {
        if (auto* section = dynamic_cast<Section*>(handle.Get())) return section;
    }
    return nullptr;
}

// Runs the real menu on the tower scene with links captured. Much of what the menu touches is
// process-wide (link opener, device, platform, settings, screen timeout), so the set-up replaces
// it before the game starts and the tear-down puts it back for later tests.
class GameMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: tests pick entries of the picker by index, where 0 is EN, 1 is DE and
        // 2 is JA.
        LanguageManager::SetInstance(std::make_shared<LanguageManager>(LanguageConfig{
            {SupportedLanguages::EN, SupportedLanguages::DE, SupportedLanguages::JA, SupportedLanguages::PT_BR}}));
        platform::SetUrlOpener(links);
        // The switches are process-wide; each test reads them from its own data folder.
        LocalSettingsManager::ResetInstance();
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }
    // Runs after failed tests too, so a platform or device set in the middle of a test does not
    // leak into the next one.
    void TearDown() override {
        platform::SetUrlOpener(nullptr);
        platform::SetDevice(nullptr);
        PlatformCondition::SetRunning(RuntimePlatform::Linux);
        LocalSettingsManager::ResetInstance();
        engine::Display().sleepTimeout = engine::SleepTimeout::SystemSetting;
    }

    // Opens the menu through the hub, as the game does, so it has its real config and its answers
    // really close it. The two frames let the push finish; null means that another screen is on
    // top.
    GameMenuScreen* Open() {
        run.Hub()->ShowGameMenu();
        run.Stepper().Step(2);
        return run.TopScreen<GameMenuScreen>();
    }
    // Needs the menu's game section to exist, and a menu that is shown, since the tap goes to its
    // language button. Null means the picker did not come up.
    LanguageSelectScreen* OpenPicker(GameMenuScreen& menu) {
        FindSection<GameMenuGameUI>(menu)->languageButton.Get()->InjectClick();
        run.Stepper().Step(2);
        return run.TopScreen<LanguageSelectScreen>();
    }
    // Counts live screens of one template on the menu layer. A count rather than a yes or no
    // reveals a screen opened twice, and disposed screens are skipped because they can still hang
    // in the layer.
    int Shown(const char* templateName) const {
        int count = 0;
        for (const auto& child : run.Menu()->GetObject().Children()) {
            if (auto* screen = child->GetComponent<IScreen>(); screen && !screen->IsDisposed() && screen->GetScreenId() == templateName) ++count;
        }
        return count;
    }
    // Runs as the app of `platform`, named `productName`, over the same data folder.
    void RunAs(const std::string& platformName, const std::string& productName = engine::ProductName) {
        // Starts from the real facts and replaces just the platform and the product name, so the
        // version and the rest stay as they are. Keeping the data folder means that stored
        // settings and the language file are still found.
        engine::AppFacts facts = engine::BuildAppFacts();
        facts.platform = platformName;
        facts.productName = productName;
        engine::SetApp(std::make_shared<engine::RecordingApplication>(engine::App().DataFolder(), facts));
    }

    // The same object is installed as the opener, so tests can read and clear its list between
    // taps.
    std::shared_ptr<CapturingUrlOpener> links = std::make_shared<CapturingUrlOpener>();
    GameRun run;
};

// The number in brackets is latest less server, held at zero. In the row 50 against 57 a plain
// unsigned subtraction would wrap to 18446744073709551609. The last row has a server at 0, which
// is a known number and not the same as nullopt, and its difference must survive without passing
// through a signed type.
TEST(GameMenuVersionLine, CountsTheRecordsTheServerHasNotAcknowledged) {
    const struct {
        std::uint64_t latest;
        std::optional<std::uint64_t> server;
        const char* expected;
    } cases[] = {
        {57, 50, "v1.4.2 - 9f3c2a 57 (Not synced: 7)"},
        {57, 57, "v1.4.2 - 9f3c2a 57 (Not synced: 0)"},
        {57, std::nullopt, "v1.4.2 - 9f3c2a 57 (Connecting...)"},
        // A server ahead of the device (a restore on its way) leaves nothing to upload.
        {50, 57, "v1.4.2 - 9f3c2a 50 (Not synced: 0)"},
        {18446744073709551615ull, 0, "v1.4.2 - 9f3c2a 18446744073709551615 (Not synced: 18446744073709551615)"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMenuLegalUI::VersionLine("1.4.2", "9f3c2a", c.latest, c.server), c.expected);
}

// A mail subject takes a blank as %20; a plus sign would stay a plus there. For the same reason a
// real plus is written %2B, so it cannot be mistaken for a blank. The ü is two bytes in UTF-8 and
// gives %C3%BC, while the hyphen of the handle stays. Without a handle there is no trailing blank.
TEST(GameMenuSupportMail, EscapesTheSubjectWithEveryBlankAsPercent20) {
    const struct {
        const char* product;
        std::optional<std::string> handle;
        const char* expected;
    } cases[] = {
        {"Star Tower", std::string("K7Q2"), "mailto:help@towers.org?subject=Star%20Tower%20K7Q2"},
        {"Star Tower", std::nullopt, "mailto:help@towers.org?subject=Star%20Tower"},
        {"Star+Tower", std::nullopt, "mailto:help@towers.org?subject=Star%2BTower"},
        {"Türme", std::string("AB12-CD34"), "mailto:help@towers.org?subject=T%C3%BCrme%20AB12-CD34"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameMenuGameUI::SupportMailLink("help@towers.org", c.product, c.handle), c.expected);
}

TEST_F(GameMenuTest, ShowsTheVersionLineAndSwitchesFastSyncOnWhileOpen) {
    KestrelV2GameDBService& upload = KestrelV2GameDBService::Instance();
    // The mode has to be off beforehand, or the check after opening would prove nothing.
    ASSERT_FALSE(upload.FastSyncMode());
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(upload.FastSyncMode());
    const std::string line = FindSection<GameMenuLegalUI>(*menu)->versionText.Get()->text;
    // rfind with position 0 looks at the start of the text alone, so this asks whether the line
    // begins with the version.
    EXPECT_EQ(line.rfind("v" + engine::App().Facts().version + " - ", 0), 0u) << line;
    // No server number is known in this run, so the line ends in the connecting text and not in a
    // count.
    EXPECT_NE(line.find(std::to_string(TransactionDBManager::Instance().LatestLiveTransaction()) + " (Connecting...)"), std::string::npos)
        << line;
    // A record applied while the menu is open shows in the next frame.
    SetTutorialIdTransaction record(NullableString("menu_test"));
    const std::uint64_t before = TransactionDBManager::Instance().LatestLiveTransaction();
    ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(record));
    // Makes sure the record really moved the number; otherwise the old text would pass the next
    // check.
    ASSERT_GT(TransactionDBManager::Instance().LatestLiveTransaction(), before);
    run.Stepper().Step();
    // The blank in front keeps the number from matching the tail of a longer one, as 7 would match
    // inside 57.
    EXPECT_NE(FindSection<GameMenuLegalUI>(*menu)->versionText.Get()->text.find(
                  " " + std::to_string(TransactionDBManager::Instance().LatestLiveTransaction()) + " (Connecting...)"),
              std::string::npos);

    // The picker above hides and shows the menu again without its last hide.
    LanguageSelectScreen* picker = OpenPicker(*menu);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(upload.FastSyncMode());
    picker->closeButton.Get()->InjectClick();
    run.Stepper().Step(2);
    // Coming back from the picker is a second show of the same menu, and fast sync has to be on
    // after it as well.
    EXPECT_TRUE(upload.FastSyncMode());

    menu->CloseButton.Get()->InjectClick();
    run.Stepper().Step(2);
    EXPECT_EQ(run.TopScreen<GameMenuScreen>(), nullptr);
    // Closing the menu for good is what switches the mode off again.
    EXPECT_FALSE(upload.FastSyncMode());
}

// Close button, tap outside and back key each start from a freshly opened menu. The screen count
// must drop to zero, which also rules out another screen having come up in its place.
TEST_F(GameMenuTest, EveryWayOfClosingPopsTheMenu) {
    enum class Way { Close, Outside, Back };
    for (const Way way : {Way::Close, Way::Outside, Way::Back}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameMenuScreen* menu = Open();
        ASSERT_NE(menu, nullptr);
        switch (way) {
            case Way::Close: menu->CloseButton.Get()->InjectClick(); break;
            case Way::Outside: menu->clickCatcher.Get()->InjectClick(); break;
            case Way::Back: BackButtonStack::Instance().Notify(); break;
        }
        run.Stepper().Step(2);
        EXPECT_EQ(Shown(GameMenuScreen::TemplateName), 0);
        EXPECT_EQ(run.Menu()->ScreenCount(), 0u);
    }
}

// A tap that closes the menu and a back-key press in the same frame were both meant for the
// menu: the press must not go on to the hub, which would ask whether to leave the game.
TEST_F(GameMenuTest, BackKeyInTheFrameOfAClosingTapStopsWithTheMenu) {
    enum class Way { Close, Outside };
    for (const Way way : {Way::Close, Way::Outside}) {
        SCOPED_TRACE(static_cast<int>(way));
        GameMenuScreen* menu = Open();
        ASSERT_NE(menu, nullptr);
        if (way == Way::Close) {
            menu->CloseButton.Get()->InjectClick();
        } else {
            menu->clickCatcher.Get()->InjectClick();
        }
        // Feeds the key through the engine's input before the next step, so it is handled in the
        // same frame as the tap above. Calling the back stack directly would skip that order of
        // events.
        run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
        run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
        run.Stepper().Step(2);
        EXPECT_EQ(Shown(GameMenuScreen::TemplateName), 0);
        // A press that slipped past the closing menu would reach the hub and bring up this screen.
        EXPECT_EQ(Shown("LeaveGameScreen"), 0);
        EXPECT_EQ(run.Menu()->ScreenCount(), 0u);
    }
    // The next press is the hub's again.
    run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
    run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
    run.Stepper().Step(2);
    // Shows that the hub does answer the key, so the zeros above are not due to a key that reaches
    // nobody.
    EXPECT_EQ(Shown("LeaveGameScreen"), 1);
}

TEST_F(GameMenuTest, SupportMailCarriesTheProductNameAndTheHandle) {
    // The name contains a blank on purpose, so the link shows whether it was escaped.
    RunAs("Linux", "Star Tower");
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameMenuGameUI* game = FindSection<GameMenuGameUI>(*menu);
    game->supportButton.Get()->InjectClick();
    const IBackendUserService& user = IBackendUserService::Instance();
    // Whether the user has a handle depends on the backend state of the run, so the expected
    // subject is built from that state rather than fixed.
    const std::string subject = user.HasHandle() ? "Star%20Tower%20" + user.UserHandle() : "Star%20Tower";
    EXPECT_EQ(links->opened, std::vector<std::string>{"mailto:" + game->email + "?subject=" + subject});
    EXPECT_EQ(game->email, "support@spacetowers.org");
}

TEST_F(GameMenuTest, TheSocialButtonOpensThePlatformsPageOnlyWhereItsAppIsInstalled) {
    ScratchFolder device;
    {
        // The inner block closes the file before a device reads it; until then the text may still
        // sit in the stream's buffer.
        std::ofstream setup(device.File("device.json"));
        setup << R"({"installedPackages": ["com.facebook.katana"]})";
    }
    // The expected link is a pointer to a member, so the table can be written before the section
    // is found and is resolved against it later. On Linux the general link is expected even with
    // the app installed.
    const struct {
        const char* platform;
        bool installed;
        std::string GameMenuGameUI::*expected;
    } cases[] = {
        {"Android", true, &GameMenuGameUI::fbAndroidLink}, {"Android", false, &GameMenuGameUI::fbOtherLink},
        {"iOS", true, &GameMenuGameUI::fbIOSLink},         {"iOS", false, &GameMenuGameUI::fbOtherLink},
        {"Linux", true, &GameMenuGameUI::fbOtherLink},
    };
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameMenuGameUI* game = FindSection<GameMenuGameUI>(*menu);
    // If the links were equal, the rows for installed and missing would pass with either one
    // opened.
    ASSERT_NE(game->fbAndroidLink, game->fbOtherLink);
    ASSERT_NE(game->fbIOSLink, game->fbOtherLink);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + (c.installed ? " installed" : " missing"));
        // The menu stays open while the platform changes, so the handler has to ask for it at the
        // time of the tap and not when the menu is shown.
        RunAs(c.platform);
        // Without a device no package counts as installed, which gives the rows for the missing
        // app.
        platform::SetDevice(c.installed ? std::make_shared<platform::DeviceFolder>(device.Path()) : nullptr);
        links->opened.clear();
        game->facebookButton.Get()->InjectClick();
        game->discordButton.Get()->InjectClick();
        // Both taps are compared as one list: the social link depends on the row, the other link
        // does not.
        EXPECT_EQ(links->opened, (std::vector<std::string>{game->*c.expected, game->discordLink}));
    }
}

TEST_F(GameMenuTest, TheCrossPromotionOpensTheStorePageOfAndroidOrTheIPhoneAndNothingElsewhere) {
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    ConditionalXPromoUI* promo = FindSection<ConditionalXPromoUI>(*menu);
    ASSERT_NE(promo, nullptr);
    const struct {
        const char* platform;
        // An empty list means that the tap opens nothing at all, which is what is expected away
        // from the two phones.
        std::vector<std::string> expected;
    } cases[] = {{"Android", {promo->androidURL}}, {"iOS", {promo->iosURL}}, {"Linux", {}}};
    // Shown or not, its handler is what a tap reaches on those platforms.
    promo->OnShow();
    // As with the social button, the platform changes under a shown section, and the link follows
    // the platform at the moment of the tap.
    for (const auto& c : cases) {
        RunAs(c.platform);
        links->opened.clear();
        promo->button.Get()->InjectClick();
        EXPECT_EQ(links->opened, c.expected) << c.platform;
    }
    // Undoes the OnShow made by hand, so that the section does not keep its handler beyond this
    // test's use of it.
    promo->OnHide();
}

TEST_F(GameMenuTest, TheSectionsShownFollowTheirConditionsAndStackWithoutGaps) {
    // The restore section stays hidden in both rows, and the promotion appears on Android alone.
    // The platform is set before the menu opens.
    const struct {
        RuntimePlatform platform;
        bool restore, xpromo;
    } cases[] = {{RuntimePlatform::Linux, false, false}, {RuntimePlatform::Android, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        PlatformCondition::SetRunning(c.platform);
        GameMenuScreen* menu = Open();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(FindSection<GameMenuGameUI>(*menu)->GetObject().ActiveSelf());
        EXPECT_TRUE(FindSection<GameMenuGoogleUI>(*menu)->GetObject().ActiveSelf());
        EXPECT_TRUE(FindSection<GameMenuLegalUI>(*menu)->GetObject().ActiveSelf());
        EXPECT_EQ(FindSection<GameMenuIOSUI>(*menu)->GetObject().ActiveSelf(), c.restore);
        EXPECT_EQ(FindSection<ConditionalXPromoUI>(*menu)->GetObject().ActiveSelf(), c.xpromo);
        // A player without VIP has no subscription to manage.
        EXPECT_FALSE(FindSection<GameMenuSubscriptionUI>(*menu)->GetObject().ActiveSelf());
        // Follows the layout rule: the first visible section sits at sectionsTop, and the next one
        // starts below it by its height plus the gap. With a top of 100, a height of 200 and a gap
        // of 10, the second would sit at 310.
        float bottom = menu->sectionsTop;
        for (const auto& handle : menu->subUiList) {
            engine::Object& object = handle.Get()->GetObject();
            // A hidden section adds neither height nor gap, so the ones after it must move up.
            if (!object.ActiveSelf()) continue;
            const engine::RectTransform& rect = engine::RectTransform::Ensure(object);
            EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, bottom) << object.Name();
            bottom += rect.SizeDelta().y + menu->sectionGap;
        }
        // The sum still includes the gap after the last section, so the limit is slightly stricter
        // than the visible end.
        EXPECT_LE(bottom, GameMenuScreen::PanelHeight - 64);
        // Closes the menu so that the next platform gets a newly opened one, with its conditions
        // evaluated again.
        menu->CloseButton.Get()->InjectClick();
        run.Stepper().Step(2);
    }
}

TEST_F(GameMenuTest, EachSwitchStoresItsSettingAndAppliesItAtOnce) {
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameMenuGameUI* game = FindSection<GameMenuGameUI>(*menu);
    LocalSettingsManager& settings = LocalSettingsManager::Instance();
    // Pairs each toggle with the getter of its setting, so one loop can compare what the button
    // shows with what is stored.
    const struct {
        ToggleButton* toggle;
        bool (LocalSettingsManager::*setting)() const;
    } switches[] = {{game->musicButton.Get(), &LocalSettingsManager::Music},
                    {game->sfxButton.Get(), &LocalSettingsManager::SFX},
                    {game->sleepModeButton.Get(), &LocalSettingsManager::SleepMode},
                    {game->textsOnButton.Get(), &LocalSettingsManager::TextsOn}};
    for (const auto& entry : switches) {
        ASSERT_NE(entry.toggle, nullptr);
        // Reading the value first lets the loop work from either state. The checks after it do
        // need the settings on at the start, since one tap must have turned them off.
        const bool before = (settings.*entry.setting)();
        EXPECT_EQ(entry.toggle->State(), before);
        entry.toggle->button.Get()->InjectClick();
        EXPECT_EQ((settings.*entry.setting)(), !before);
        EXPECT_EQ(entry.toggle->State(), !before);
    }
    // Off means the screen stays awake from this tap on, and music and sound are muted now.
    EXPECT_EQ(engine::Display().sleepTimeout, engine::SleepTimeout::NeverSleep);
    EXPECT_EQ(run.mixer.GetFloat("Music_Volume").value_or(0), AudioManager::OffDecibels);
    EXPECT_EQ(run.mixer.GetFloat("SFX_Volume").value_or(0), AudioManager::OffDecibels);
    // Stored: a new manager reads them back.
    LocalSettingsManager::ResetInstance();
    // The reference taken at the top belongs to the manager before the reset, so these checks ask
    // for the instance again.
    EXPECT_FALSE(LocalSettingsManager::Instance().Music());
    EXPECT_FALSE(LocalSettingsManager::Instance().SleepMode());
    EXPECT_FALSE(LocalSettingsManager::Instance().TextsOn());
    // A second tap turns sleep mode back on through the new manager, which hands the timeout back
    // to the system.
    game->sleepModeButton.Get()->button.Get()->InjectClick();
    EXPECT_EQ(engine::Display().sleepTimeout, engine::SleepTimeout::SystemSetting);
}

TEST_F(GameMenuTest, ThePickerAnswersAChosenLanguageOrTheOneItWasOpenedWith) {
    enum class Way { German, Japanese, Current, Close, Outside, Back };
    // The rows build on each other: the first goes from EN to DE, the second from DE to JA, and
    // the other four must leave JA as it is. Changing the order changes what is expected.
    const struct {
        Way way;
        SupportedLanguages expected;
    } cases[] = {{Way::German, SupportedLanguages::DE},  {Way::Japanese, SupportedLanguages::JA},
                 {Way::Current, SupportedLanguages::JA}, {Way::Close, SupportedLanguages::JA},
                 {Way::Outside, SupportedLanguages::JA}, {Way::Back, SupportedLanguages::JA}};
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    const std::filesystem::path langFile = engine::App().DataFolder() / "lang.dat";
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        // Removed before each row, so a file found afterwards was written by this row's answer.
        std::filesystem::remove(langFile);
        LanguageSelectScreen* picker = OpenPicker(*menu);
        ASSERT_NE(picker, nullptr);
        // Looks up the button by language instead of by position. Null means that the picker does
        // not offer the language.
        auto button = [&](SupportedLanguages language) -> StatefulButton* {
            for (const auto& entry : picker->languageButtonList) {
                if (entry.Get()->Language() == language) return entry.Get()->button.Get();
            }
            return nullptr;
        };
        const SupportedLanguages opened = LanguageManager::Instance().Language();
        // The language in use cannot be chosen again: its button is disabled while the picker is
        // open.
        EXPECT_FALSE(button(opened)->State());
        switch (c.way) {
            case Way::German: button(SupportedLanguages::DE)->InjectClick(); break;
            case Way::Japanese: button(SupportedLanguages::JA)->InjectClick(); break;
            case Way::Current: button(opened)->InjectClick(); break;
            case Way::Close: picker->closeButton.Get()->InjectClick(); break;
            case Way::Outside: picker->clickCatcher.Get()->InjectClick(); break;
            case Way::Back: BackButtonStack::Instance().Notify(); break;
        }
        run.Stepper().Step(2);
        // Tapping the current language leaves the picker open, so this row needs the close button
        // as well. That second tap gives the answer which the checks below expect.
        if (c.way == Way::Current) {
            // The disabled button answered nothing: the picker is still up.
            EXPECT_EQ(Shown(LanguageSelectScreen::TemplateName), 1);
            EXPECT_FALSE(std::filesystem::exists(langFile));
            picker->closeButton.Get()->InjectClick();
            run.Stepper().Step(2);
        }
        EXPECT_EQ(Shown(LanguageSelectScreen::TemplateName), 0);
        EXPECT_EQ(LanguageManager::Instance().Language(), c.expected);
        // Every answer is written, the opened language again included.
        std::ifstream stored(langFile, std::ios::binary);
        // The file starts with the language as one byte. If the file were missing, get would
        // return the end-of-file value and the comparison would fail.
        EXPECT_EQ(stored.get(), static_cast<int>(c.expected));
    }
}

TEST_F(GameMenuTest, AReopenedPickerIsOnePickerAndTheMenuListensOnce) {
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    run.Render("game_menu_en.png");
    LanguageSelectScreen* picker = OpenPicker(*menu);
    ASSERT_NE(picker, nullptr);
    run.Render("language_picker.png");
    picker->languageButtonList[2].Get()->button.Get()->InjectClick();  // the third offered: JA
    run.Stepper().Step(2);
    ASSERT_EQ(LanguageManager::Instance().Language(), SupportedLanguages::JA);
    run.Render("game_menu_ja.png");
    // Looks among the texts drawn by the last render, so it proves that the open menu changed its
    // language on screen and not just in the manager.
    EXPECT_NE(std::find(run.DrawnTexts().begin(), run.DrawnTexts().end(), "設定"), run.DrawnTexts().end());

    GameMenuGameUI* game = FindSection<GameMenuGameUI>(*menu);
    StatefulButton* language = game->languageButton.Get();
    // Both taps land before the next frame, when the picker may not be up yet. They must still
    // lead to a single picker, and one closing tap must be enough to remove it.
    language->InjectClick();
    language->InjectClick();
    run.Stepper().Step(2);
    EXPECT_EQ(Shown(LanguageSelectScreen::TemplateName), 1);
    run.TopScreen<LanguageSelectScreen>()->closeButton.Get()->InjectClick();
    run.Stepper().Step(2);
    EXPECT_EQ(Shown(LanguageSelectScreen::TemplateName), 0);
    EXPECT_EQ(Shown(GameMenuScreen::TemplateName), 1);
    // Two round trips through the picker: each button still opens its link once per tap.
    game->supportButton.Get()->InjectClick();
    game->discordButton.Get()->InjectClick();
    // One link per button. The menu has been hidden and shown again twice, so handlers added on
    // each show without being removed would push the count above 2.
    EXPECT_EQ(links->opened.size(), 2u);
}

TEST_F(GameMenuTest, TheLegalLinksOpenFromTheirButtonsAndFromTheNotesLinks) {
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameMenuLegalUI* legal = FindSection<GameMenuLegalUI>(*menu);
    legal->tosButton.Get()->InjectClick();
    legal->privacyButton.Get()->InjectClick();
    // Each button opens its own link, in the order of the taps.
    EXPECT_EQ(links->opened, (std::vector<std::string>{legal->tosLink, legal->privacyLink}));

    // A tap on the note's first link, as the player makes it.
    run.Render();
    links->opened.clear();
    // Relies on the note being the third child of the legal section. If the template's order
    // changes, the component is missing here and the assertion stops the test.
    engine::RichTextLabel* note = legal->GetObject().Children()[2]->GetComponent<engine::RichTextLabel>();
    ASSERT_NE(note, nullptr);
    const engine::Rect box = engine::RectTransform::Ensure(note->GetObject()).WorldRect();
    std::optional<engine::Vec2> onLink;
    // Where the link lies depends on font and line breaks, so the label's box is searched in steps
    // of two units until a point answers with the wanted link. The search needs the render before
    // it, and it stops at the first hit.
    for (float x = box.x; x < box.Right() && !onLink; x += 2) {
        for (float y = box.y; y < box.Bottom() && !onLink; y += 2) {
            if (note->LinkAt({x, y}) == legal->tosLink) onLink = engine::Vec2{x, y};
        }
    }
    ASSERT_TRUE(onLink.has_value());
    // Press and release are fed in separate frames, like a real tap.
    run.Engine().GetInput().FeedPointerDown(*onLink);
    run.Stepper().Step();
    run.Engine().GetInput().FeedPointerUp(*onLink);
    run.Stepper().Step();
    EXPECT_EQ(links->opened, std::vector<std::string>{legal->tosLink});
}

}  // namespace

namespace {

// Keeps the messages so that a test can compare their exact text and order. The second argument is
// ignored.
class CollectingSanityLog final : public ISanityCheckLogger {
public:
    // Copies the text, because a string_view need not stay valid after the call.
    void Log(std::string_view message, const void*) override { lines.emplace_back(message); }
    std::vector<std::string> lines;
};

TEST_F(GameMenuTest, TheSelfCheckPassesTheShippedLinksAndNamesEveryBadOne) {
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameMenuGameUI* game = FindSection<GameMenuGameUI>(*menu);
    GameMenuLegalUI* legal = FindSection<GameMenuLegalUI>(*menu);
    CollectingSanityLog log;
    EXPECT_TRUE(game->DoSanityCheck(log));
    EXPECT_TRUE(legal->DoSanityCheck(log));
    // The shipped values leave no message at all. The same log is used further down, so it has to
    // be empty at this point.
    EXPECT_EQ(log.lines, std::vector<std::string>{});

    // Breaks three values in two sections: two links are emptied and the mail address gets a blank
    // inside.
    game->discordLink.clear();
    game->email = "support @spacetowers.org";
    legal->privacyLink.clear();
    EXPECT_FALSE(game->DoSanityCheck(log));
    EXPECT_FALSE(legal->DoSanityCheck(log));
    // The game section reports both of its bad values, so its check does not stop at the first.
    // The order follows the two calls, game before legal.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Link discordLink is empty.", "Link email contains spaces.",
                                                   "Link privacyLink is empty."}));
}

}  // namespace

namespace {

// With a null config there is no one to take an answer. Taps and the back key must then neither
// crash nor close the screen, and a chosen language must not be applied.
TEST_F(GameMenuTest, PushedWithoutAConfigTheMenuAndThePickerAnswerNobody) {
    for (const char* name : {GameMenuScreen::TemplateName, LanguageSelectScreen::TemplateName}) {
        SCOPED_TRACE(name);
        IScreen* screen = run.Engine().Templates().Asset(name)->GetComponent<IScreen>();
        run.Menu()->PushScreen(screen, nullptr);
        run.Stepper().Step(2);
        ASSERT_EQ(Shown(name), 1);
        // The loop shows one screen at a time, so exactly one of these two branches finds its type
        // on top.
        if (GameMenuScreen* menu = run.TopScreen<GameMenuScreen>()) {
            menu->CloseButton.Get()->InjectClick();
            menu->clickCatcher.Get()->InjectClick();
        }
        if (LanguageSelectScreen* picker = run.TopScreen<LanguageSelectScreen>()) {
            picker->closeButton.Get()->InjectClick();
            // Index 1 is DE, a language other than the current one, so an applied choice would be
            // seen in the check for EN below.
            picker->languageButtonList[1].Get()->button.Get()->InjectClick();
        }
        BackButtonStack::Instance().Notify();
        run.Stepper().Step(2);
        EXPECT_EQ(Shown(name), 1);
        EXPECT_EQ(LanguageManager::Instance().Language(), SupportedLanguages::EN);
        // No answer closes these screens, so the test pops them itself before the next round.
        run.Menu()->PopScreen(screen);
        run.Stepper().Step(2);
        EXPECT_EQ(Shown(name), 0);
    }
}

}  // namespace

namespace {

// Stands in for the store's gateway and counts the restores asked of it.
class RestoreCountingShop final : public IPremiumShopContext {
public:
    // Sells nothing: each lookup answers null.
    const PremiumPurchaseConfig* GetConfigById(std::string_view) const override { return nullptr; }
    // Answers with success inside the call itself, so no frames are needed before the count is
    // read. An empty callback is accepted.
    void RestorePurchases(std::function<void(bool)> callback) override {
        ++restores;
        if (callback) callback(true);
    }
    int restores = 0;
};

TEST_F(GameMenuTest, TheRestoreButtonAsksTheShopToRestoreOncePerTapWhileShown) {
    GameMenuScreen* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameMenuIOSUI* restore = FindSection<GameMenuIOSUI>(*menu);
    ASSERT_NE(restore, nullptr);
    // Remembers the shop installed by the game, because the counting one lives on this function's
    // stack and must be replaced before the function returns. For that reason no fatal assertion
    // should be added between installing it and putting the old one back.
    IPremiumShopContext* installed = IPremiumShopContext::Instance();
    RestoreCountingShop shop;
    IPremiumShopContext::SetInstance(&shop);
    StatefulButton* button = restore->restorePurchasesButton.Get();
    // The section shows on the iPhone only; its handlers are what a tap reaches there.
    restore->OnShow();
    // Showing the section twice must not attach the handler twice; the next tap is expected to
    // give 1, not 2.
    restore->OnShow();
    button->InjectClick();
    EXPECT_EQ(shop.restores, 1);
    // A single hide has to undo both shows. The tap after it must leave the count at 1.
    restore->OnHide();
    button->InjectClick();
    EXPECT_EQ(shop.restores, 1);
    // Without a shop a tap asks nobody and does not crash.
    IPremiumShopContext::SetInstance(nullptr);
    restore->OnShow();
    button->InjectClick();
    restore->OnHide();
    // Puts the game's own shop back while the counting one still exists, so the later end of the
    // run does not meet a dangling pointer.
    IPremiumShopContext::SetInstance(installed);
    EXPECT_EQ(shop.restores, 1);
}

}  // namespace
