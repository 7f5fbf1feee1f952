/*
 * Plays whole visits to the mini-game by clicking buttons by their id, then checks three things
 * against each other: the screens open, the inventory, and the records read back from the journal
 * file. The fixture installs the game's globals over scratch folders and starts the database; a
 * test then calls Enter, which builds the scene for a given energy and keeps its context. Screens
 * change over several frames, so a step that depends on the last one must let frames run first.
 * Some tests make a journal write fail, to check that nothing is paid without a record.
 */
#include "minigame/symbol_match_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/files/file_system.h"
#include "engine/render/display_settings.h"
#include "engine/system/application.h"
#include "engine/system/clock.h"
#include "engine/system/random.h"
#include "engine/system/time_zone.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/tower/tower_screen_configs.h"
#include "minigame/symbol_match_scene.h"
#include "minigame/symbol_match_screens.h"
#include "platform/credential_store.h"
#include "statedb/transaction_db_manager.h"
#include "statedb/transaction_manager.h"
#include "statedb/transaction_reader.h"
#include "support/scratch_folder.h"
#include "support/scratch_game_globals.h"
#include "support/test_ad_libraries.h"
#include "transactions/records/transaction_catalogue.h"
#include "transactions/transaction_registry.h"
#include "transactions/transaction_v1_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/screen_controller.h"
#include "ui/framework/ui_manager.h"

namespace {

// The number after "key": in a record's JSON.
double JsonNumber(const std::string& json, const std::string& key) {
    // The match covers two quotes and a colon besides the key, hence the 3: for mc the number
    // starts five characters after the match. A missing key gives -1, which no test expects, so it
    // cannot pass for a stored 0.
    const std::size_t at = json.find("\"" + key + "\":");
    return at == std::string::npos ? -1 : std::stod(json.substr(at + key.size() + 3));
}

// The real mini-game scene over the game's assets, on the real database and journal in a scratch
// folder behind a fault-injecting file layer, with a manual clock.
class SymbolMatchContextTest : public ::testing::Test {
protected:
    static constexpr engine::DateTime Start = engine::DateTime::Utc(637501896000000000);

    // Members are built in the order they are declared, so folder must stay above faults, which
    // takes its path. In the body the globals go in before the database is first asked for, and
    // the ads manager is reset before the scripted library is registered, so nothing from an
    // earlier test answers. Initialize is a routine and finishes only while frames are stepped.
    SymbolMatchContextTest()
        : faults(std::make_shared<engine::FaultInjectingFileSystem>(std::make_shared<engine::DiskFileSystem>(folder.Path()))),
          clock(std::make_shared<engine::ManualClock>(Start)) {
        engine::Display().screenWidth = 540;
        engine::Display().screenHeight = 960;
        InstallScratchGameGlobals(faults, folder.Path(), secrets.Path(), clock);
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        engine::RoutineHandle start = stepper.Start(Db().Initialize());
        stepper.StepUntil([&] { return !start.IsRunning(); }, 1000);
        EXPECT_TRUE(Db().IsReady());
    }
    ~SymbolMatchContextTest() override {
        // The scene's objects go first, and a frame runs, while the globals they may still use are
        // in place; the globals are cleared last.
        engine.GetWorld().DestroyEverything();
        stepper.Step();
        RewardedAdsManager::ResetInstance();
        ClearScratchGameGlobals();
    }

    TransactionDBManager& Db() { return TransactionDBManager::Instance(); }

    // Sets the energy before the scene is built, because the visit picks its first screen by it.
    // The 60 frames let that screen open before a test looks for it or taps on it.
    void Enter(float energy) {
        Db().Inventory().currencies.SetEnergy(energy, clock->UtcNow());
        // A record of the same second as the stored energy leaves the energy as it is.
        clock->Advance(engine::TimeSpan::FromSeconds(2));
        BuildSymbolMatchScene(engine.GetWorld());
        stepper.Step(60);
        context = SymbolMatchContext::Instance();
        ASSERT_NE(context, nullptr);
    }

    // Finds the newest screen of the given type that is not disposed, by walking the menu's
    // children from the last one back. Children of other types are passed over, so a result does
    // not prove that nothing lies above it; tests that care also check ScreensShown.
    template <class Screen>
    Screen* Top() const {
        ScreenController* menu = ScreenController::MenuInstance();
        if (menu == nullptr) return nullptr;
        const auto& children = menu->GetObject().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            // A closed screen can still be among the children, so disposed ones do not count as
            // shown.
            if (Screen* screen = (*it)->GetComponent<Screen>(); screen != nullptr && !screen->IsDisposed()) return screen;
        }
        return nullptr;
    }
    std::size_t ScreensShown() const { return ScreenController::MenuInstance()->ScreenCount(); }

    void Tap(const std::string& id) {
        const std::vector<IButton*> buttons = UIManager::Instance().GetButtons(id);
        // Exactly one button may carry the id: none means the expected screen is not there, two
        // that a second copy of it is open.
        ASSERT_EQ(buttons.size(), 1u) << id;
        buttons.front()->InjectClick();
        stepper.Step(60);
    }
    // Unlike Tap this steps no frames, so a test can put several requests into one frame or look
    // at the very next one.
    void Back() {
        BackButtonStack::Instance().Notify();
    }
    // Taps the code's next symbol until the clock has run out and a tap has ended the round.
    void PlayRoundToItsEnd() {
        SymbolMatchGame& game = *context->Game();
        // The limit of 4800 frames keeps a round that never ends from hanging the test; the
        // assertion after the loop then reports it. Taps fall on frames 0, 30, 60 and so on.
        for (int frame = 0; frame < 80 * 60 && game.IsGameActive(); ++frame) {
            if (frame % 30 == 0) TapNextSymbol();
            stepper.Step();
        }
        ASSERT_FALSE(game.IsGameActive());
    }
    void TapNextSymbol() {
        const SymbolMatchRound& round = *context->Game()->Round();
        const SymbolMatchSymbolConfig* next = round.CodeList()[static_cast<std::size_t>(round.CodeIdx())];
        const auto& board = round.BoardLayout();
        for (std::size_t i = 0; i < board.size(); ++i) {
            // The code and the board point to the same symbol objects, so comparing addresses is
            // enough. The position on the board is also the number in the cell button's id.
            if (board[i] == next) {
                UIManager::Instance().GetButtons("sm_cell_" + std::to_string(i)).front()->InjectClick();
                return;
            }
        }
    }

    // Reads the journal file from its start with a new reader on each call, so it sees what was
    // really written and not what the game holds in memory. Reading stops at the end or at the
    // first error, and a null record is skipped.
    std::vector<std::string> RoundRecords() const {
        std::vector<std::string> records;
        TransactionReader reader(TransactionDBManager::Instance().TransactionManager().GetFileName());
        while (!reader.EndReached() && !reader.HasError()) {
            TransactionPtr record = reader.ReadNext();
            if (record != nullptr && record->TypeName() == "PlayMiniGameTransaction") records.push_back(record->ToJson());
        }
        return records;
    }

    ScratchFolder folder;
    ScratchFolder secrets;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<ScriptedAdLibrary> ads = std::make_shared<ScriptedAdLibrary>();
    engine::Engine engine;
    engine::FrameStepper stepper{engine};
    SymbolMatchContext* context = nullptr;
};

// 0.9 lies just under the one energy a round costs. Leaving from here must write no round record,
// since no round was played.
TEST_F(SymbolMatchContextTest, BelowOneEnergyTheVisitOpensOnTheNoEnergyScreenElseOnTheStartScreen) {
    Enter(0.9f);
    EXPECT_NE(Top<SymbolMatchNoEnergyScreen>(), nullptr);
    EXPECT_EQ(ScreensShown(), 1u);
    Tap("sm_noenergy_leave");
    EXPECT_TRUE(context->HasSwitchedToTower()) << "nothing won: straight to the tower";
    EXPECT_TRUE(RoundRecords().empty());
}

// Follows one unit of energy: 5 on entering, no record while the round runs, then a single record
// on leaving that holds 4, the amount left and not the amount spent. The inventory must agree with
// the record.
TEST_F(SymbolMatchContextTest, LeavingMidRoundBooksTheRoundWithNoMicrochipsAndTheEnergySpentOnce) {
    Enter(5);
    ASSERT_NE(Top<SymbolMatchStartScreen>(), nullptr);
    Tap("sm_start_play");
    ASSERT_TRUE(context->Game()->IsGameActive());
    EXPECT_TRUE(RoundRecords().empty()) << "the energy is taken only with the round's record";
    Tap("sm_hud_close");
    ASSERT_NE(Top<SymbolMatchPauseScreen>(), nullptr);
    EXPECT_TRUE(context->Game()->IsTimerPaused());
    Tap("sm_pause_leave");

    const std::vector<std::string> records = RoundRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(JsonNumber(records[0], "mc"), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(JsonNumber(records[0], "en")), 4.0f);
    EXPECT_EQ(Db().Inventory().currencies.GetEnergy(clock->UtcNow()), 4);
    EXPECT_TRUE(context->HasSwitchedToTower());
    EXPECT_EQ(Top<SymbolMatchAdScreen>(), nullptr) << "no offer without winnings";

    // Leaving is one-way: no pause, no round, no second record.
    context->ShowPauseGameScreen();
    stepper.Step(60);
    EXPECT_EQ(ScreensShown(), 0u);
    EXPECT_EQ(RoundRecords().size(), 1u);
}

TEST_F(SymbolMatchContextTest, OnlyOnePauseScreenOpensHoweverManyRequestsMeetInAFrame) {
    Enter(5);
    Tap("sm_start_play");
    Back();
    Back();
    // Clicked directly because Tap would run 60 frames and spread the requests out. The two back
    // presses, this click and the app's pause must all arrive before the next step.
    UIManager::Instance().GetButtons("sm_hud_close").front()->InjectClick();
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    stepper.Step(60);
    EXPECT_EQ(ScreensShown(), 1u);
    ASSERT_NE(Top<SymbolMatchPauseScreen>(), nullptr);
    Back();  // continues
    stepper.Step(60);
    EXPECT_EQ(ScreensShown(), 0u);
    // Each pause screen could stop the clock once more, so one that stayed hidden would show here
    // as a timer still paused after continuing.
    EXPECT_FALSE(context->Game()->IsTimerPaused()) << "no second pause screen left the clock stopped";
    EXPECT_TRUE(context->Game()->IsGameActive());
}

TEST_F(SymbolMatchContextTest, AFinishedRoundPaysItsMicrochipsAndTheVideoPaysTheExtraOnLeaving) {
    Enter(5);
    Tap("sm_start_play");
    PlayRoundToItsEnd();
    // The score screen comes only after the finish effect, so the test steps until it is there, up
    // to a limit.
    stepper.StepUntil([&] { return Top<SymbolMatchScoreScreen>() != nullptr; }, 600);
    SymbolMatchScoreScreen* score = Top<SymbolMatchScoreScreen>();
    ASSERT_NE(score, nullptr);
    const std::vector<std::string> records = RoundRecords();
    ASSERT_EQ(records.size(), 1u);
    const int won = static_cast<int>(JsonNumber(records[0], "mc"));
    EXPECT_GE(won, 1);
    // The record, the score screen and the context's total must all name the same amount, since
    // the total decides whether the video is offered on leaving.
    EXPECT_EQ(score->config->microchipReward, won);
    EXPECT_EQ(context->TotalMicrochipReward(), won);
    Tap("sm_score_take");
    ASSERT_NE(Top<SymbolMatchContinueScreen>(), nullptr);
    Tap("sm_continue_leave");
    SymbolMatchAdScreen* offer = Top<SymbolMatchAdScreen>();
    ASSERT_NE(offer, nullptr);
    const std::int32_t extra = offer->config->microchipExtraReward;
    EXPECT_GE(extra, 1);
    Tap("sm_ad_watch");
    ASSERT_NE(Top<SymbolMatchAdRewardScreen>(), nullptr);
    EXPECT_EQ(Top<SymbolMatchAdRewardScreen>()->config->microchipReward, extra);
    // The extra is in the inventory before the reward screen's button is tapped: watching pays,
    // and taking only leads on to the tower. The sum holds because the scratch database starts
    // without microchips.
    EXPECT_EQ(Db().Inventory().currencies.MicroChips(), won + extra);
    Tap("sm_adreward_take");
    EXPECT_TRUE(context->HasSwitchedToTower());
}

// A pause asked for while the finish effect still plays leads to the offer once; the effect's end
// then brings no score screen, whose continue screen could offer the video a second time.
TEST_F(SymbolMatchContextTest, LeavingDuringTheFinishEffectOffersTheVideoOnceAndShowsNoScoreScreen) {
    Enter(5);
    Tap("sm_start_play");
    PlayRoundToItsEnd();
    Back();
    // A single frame opens the pause while the effect is still running; Tap's 60 frames come only
    // later. The round is booked by now, so there are winnings to offer the video for.
    stepper.Step();
    ASSERT_EQ(Top<SymbolMatchScoreScreen>(), nullptr) << "the finish effect still plays";
    ASSERT_EQ(RoundRecords().size(), 1u);
    ASSERT_GE(context->TotalMicrochipReward(), 1);
    Tap("sm_pause_leave");
    // As many frames as the other tests allow for the score screen to appear, so the effect has
    // had its time to end and bring one.
    stepper.Step(600);
    EXPECT_EQ(Top<SymbolMatchScoreScreen>(), nullptr);
    ASSERT_NE(Top<SymbolMatchAdScreen>(), nullptr);
    EXPECT_EQ(ScreensShown(), 1u);
    Tap("sm_ad_watch");
    Tap("sm_adreward_take");
    EXPECT_TRUE(context->HasSwitchedToTower());
    EXPECT_EQ(RoundRecords().size(), 1u);
    int videos = 0;
    // RoundRecords keeps only round records, so the video's are counted here in a pass of their
    // own.
    TransactionReader reader(Db().TransactionManager().GetFileName());
    while (!reader.EndReached() && !reader.HasError()) {
        TransactionPtr record = reader.ReadNext();
        if (record != nullptr && record->TypeName() == "WatchVideoMiniGameTransaction") ++videos;
    }
    EXPECT_EQ(videos, 1);
}

TEST_F(SymbolMatchContextTest, ARefusedRoundRecordPaysNothingAndTheScoreScreenShowsNone) {
    Enter(5);
    Tap("sm_start_play");
    // Set only once the round is running: starting a round writes no record, so the write that
    // fails is the one at the round's end.
    faults->FailWriteCall(1);
    PlayRoundToItsEnd();
    stepper.StepUntil([&] { return Top<SymbolMatchScoreScreen>() != nullptr; }, 600);
    ASSERT_NE(Top<SymbolMatchScoreScreen>(), nullptr);
    EXPECT_EQ(Top<SymbolMatchScoreScreen>()->config->microchipReward, 0);
    EXPECT_EQ(context->TotalMicrochipReward(), 0);
    // Writes work again before the player leaves, so the missing offer comes from the total of 0
    // and not from a disk that still fails.
    faults->Heal();
    Tap("sm_score_take");
    Tap("sm_continue_leave");
    EXPECT_EQ(Top<SymbolMatchAdScreen>(), nullptr) << "nothing booked, nothing to multiply";
    EXPECT_TRUE(context->HasSwitchedToTower());
}

TEST_F(SymbolMatchContextTest, ARefusedVideoRecordPaysNothingAndGoesToTheTowerWithoutTheRewardScreen) {
    Enter(5);
    Tap("sm_start_play");
    PlayRoundToItsEnd();
    stepper.StepUntil([&] { return Top<SymbolMatchScoreScreen>() != nullptr; }, 600);
    Tap("sm_score_take");
    Tap("sm_continue_leave");
    ASSERT_NE(Top<SymbolMatchAdScreen>(), nullptr);
    // Taken after the round has paid and before the video, so an unchanged balance below means
    // that just the extra was held back.
    const std::int64_t won = Db().Inventory().currencies.MicroChips();
    faults->FailWriteCall(1);
    Tap("sm_ad_watch");
    // Healed straight after the tap, so the failure stays with the video's record.
    faults->Heal();
    EXPECT_EQ(Top<SymbolMatchAdRewardScreen>(), nullptr);
    EXPECT_EQ(Db().Inventory().currencies.MicroChips(), won);
    EXPECT_TRUE(context->HasSwitchedToTower());
}

TEST_F(SymbolMatchContextTest, AScriptedRoundBelowOneEnergyNeverStoresEnergyBelowZero) {
    Enter(0.5f);
    Tap("sm_noenergy_shop");  // no shop in this scene: back to the no-energy screen
    ASSERT_NE(Top<SymbolMatchNoEnergyScreen>(), nullptr);
    engine::SeededRandom random(1);
    const SymbolList board = context->Game()->config->RandomSymbols(random);
    // The code is the first four symbols of the board, so each symbol it asks for can be found
    // there.
    const SymbolList code(board.begin(), board.begin() + 4);
    // Starts a round without the start screen, which is how one can run on less than one energy.
    // Taking 1 from 0.5 would give -0.5; the record must hold 0.
    context->StartTutorial(board, code);
    context->ShowPauseGameScreen();
    stepper.Step(60);
    Tap("sm_pause_leave");
    const std::vector<std::string> records = RoundRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(JsonNumber(records[0], "en"), 0);
}

// Stands in for the shop, which the tower scene registers: keeps its config so the test answers.
class KeptConfigShop final : public IScreen {
public:
    // A config of another type becomes null here, which the test checks before it reads the
    // section.
    void Init(std::shared_ptr<ScreenData> received) override { config = std::dynamic_pointer_cast<PremiumShopScreenConfig>(received); }
    void OnShow(bool) override {}
    void OnHide(bool) override {}
    // Both fades call back at once, so whatever waits for them goes on without any frames.
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

    std::shared_ptr<PremiumShopScreenConfig> config;
};

TEST_F(SymbolMatchContextTest, TheNoEnergyShopButtonOpensTheShopOnItsEnergySectionAndComesBackAfterIt) {
    // Registered before the shop button is tapped, because the scene itself brings no shop;
    // without it the tap leads back to the dialog.
    engine.Templates().Register(PremiumShopScreenTemplate,
                                [](engine::Object& root) { root.AddComponent<KeptConfigShop>()->screenId = PremiumShopScreenTemplate; });
    Enter(0.5f);
    ASSERT_NE(Top<SymbolMatchNoEnergyScreen>(), nullptr);
    Tap("sm_noenergy_shop");
    KeptConfigShop* shop = Top<KeptConfigShop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->config, nullptr);
    EXPECT_EQ(shop->config->type, ShopType::Energy);
    // The test closes the shop itself by making the call that tells the mini-game it is gone. The
    // energy is still 0.5, so the same dialog must return.
    shop->config->CallClosedCallback();
    stepper.Step(60);
    EXPECT_EQ(Top<KeptConfigShop>(), nullptr);
    EXPECT_NE(Top<SymbolMatchNoEnergyScreen>(), nullptr) << "still no energy: the dialog comes back";
}

}  // namespace
