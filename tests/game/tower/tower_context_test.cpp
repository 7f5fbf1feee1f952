// The tower hub on the real database and journal: the idle reward in its three dialogs against
// every answer, the settlements that pay nothing, the rating question after long absences, the
// leave records of pauses, the five-minute block, the map, the sync-error and account-conflict
// screens, the back key and a hub without a tower.

#include "support/in_memory_telemetry.h"
#include "game/tower/hub_fixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "foundation/context_config_store.h"
#include "game/backend_services.h"
#include "game/boosts/global_boost_manager.h"
#include "game/conditions/current_tower.h"
#include "game/conditions/player_level_source.h"
#include "game/economy/currency_manager.h"
#include "game/economy/economy_hooks.h"
#include "game/lifecycle/clear_scene_context.h"
#include "game/lifecycle/lifecycle.h"
#include "game/lifecycle/session_manager.h"
#include "game/platform_services.h"
#include "platform/device_folder.h"
#include "platform/local_games_service.h"
#include "support/scratch_folder.h"
#include "game/tower/rating_check.h"
#include "transactions/records/enter_tower_records.h"
#include "transactions/records/leave_tower_records.h"
#include "ui/framework/back_button_stack.h"

namespace {

// One crewed ship at 100 credits per minute, away for an hour, at factor 1.
constexpr double HourOfEarnings = 6000;

// Calling back() on an empty vector is undefined, so an empty journal yields an empty string
// instead of a record.
std::string LastJson(const std::vector<TransactionPtr>& journal) { return journal.empty() ? "" : journal.back()->ToJson(); }

// ---------------------------------------------------------------------------------------------
// Every reward dialog against every answer.

enum class Membership { None, Vip, NoAds };

// One row of the matrix. The membership decides which dialog appears and what it offers, while the
// answer is chosen independently, so a row can answer the VIP dialog with a purchase. Three
// memberships times five answers make the fifteen rows below.
struct RewardCase {
    const char* name;
    Membership membership;
    VideoResult answer;
    double paidFactor;        // of the dialog's credits
    const char* ownAnswerOf;  // the dialog shown
    VideoResult offered;      // the dialog's own collect answer
    int recordedCost;         // SpaceCash in the record
    int adImpressions;        // telemetry of the ad placement
};

class HubRewardAnswers : public HubTest, public ::testing::WithParamInterface<RewardCase> {};

// Lets the hub settle one hour away, answers the dialog as the row says, then compares the
// balance, the pending state, the journal record and the telemetry with the row. The dialog's
// credits and the answer's factor are checked separately, because a member's credits are doubled
// before any answer is given.
TEST_P(HubRewardAnswers, PayTheDialogsCreditsAsAnsweredAndRecordTheAnswer) {
    const RewardCase& c = GetParam();
    // Membership is granted before the hub starts, because StartHub settles the hour at once and
    // the dialog's variant is fixed by then.
    if (c.membership == Membership::Vip) BecomeVip();
    if (c.membership == Membership::NoAds) OwnNoAds();
    Frame();
    LeaveTower(Hours(1));
    // Taken after LeaveTower, so whatever that writes to the journal is not counted and before + 1
    // further down means the return alone.
    const std::size_t before = Journal().size();
    ASSERT_NE(StartHub(), nullptr);

    auto reward = Reward(c.ownAnswerOf);
    ASSERT_NE(reward, nullptr) << "no " << c.ownAnswerOf << " dialog";
    // The VIP period doubles the whole hour for a member.
    EXPECT_DOUBLE_EQ(reward->credits, c.membership == Membership::Vip ? 2 * HourOfEarnings : HourOfEarnings);
    EXPECT_EQ(reward->videoResult, c.offered);
    EXPECT_EQ(reward->cost, 25);
    EXPECT_TRUE(Pending()) << "the reward stays pending while the dialog is open";

    // Credits that arrive while the dialog is open tell adding from overwriting: a payout worked
    // out from the balance at the dialog's opening would lose these 500.
    CurrencyManager::Instance().AddCredits(500);  // ships paid meanwhile
    reward->CallClosedCallback(c.answer);
    reward->CallClosedCallback(c.answer);  // a second answer is never delivered

    // A VIP who answers Vip gets both doublings: the dialog shows 2 * 6000 = 12000, the answer's
    // factor 2 makes it 24000, and the balance ends at 24500. A player without membership who
    // simply collects gets 6000 and ends at 6500.
    const double paid = reward->credits * c.paidFactor;
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 500 + paid);
    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_FALSE(Pending());
    const std::vector<TransactionPtr> journal = Journal();
    // One record for two calls of the callback: the repeated answer neither pays nor writes again.
    ASSERT_EQ(journal.size(), before + 1);
    EXPECT_EQ(journal.back()->TypeName(), "EnterTowerTransaction_v6");
    const std::string json = LastJson(journal);
    // In the record, crb is the balance after the payment and cr the payment itself. The answer is
    // stored as its enum number, so renumbering VideoResult would change what stored records mean.
    EXPECT_DOUBLE_EQ(JsonNumber(json, "crb"), 500 + paid);
    EXPECT_DOUBLE_EQ(JsonNumber(json, "cr"), paid);
    EXPECT_EQ(JsonNumber(json, "re"), static_cast<int>(c.answer));
    EXPECT_EQ(JsonNumber(json, "co"), c.recordedCost);
    // The time away is stored in ticks and is the real hour, also for a VIP whose credits were
    // doubled.
    EXPECT_EQ(JsonLong(json, "ot"), Hours(1).ticks);
    EXPECT_EQ(TelemetrySent().size(), static_cast<std::size_t>(c.adImpressions));
    for (const auto& message : TelemetrySent()) EXPECT_EQ(message.text, "idle_reward_doubled");
}

// Within each dialog the answer alone sets the outcome. None pays the credits once and the other
// four pay them twice; Premium is the one answer that records a cost; None and VideoAd each send
// one telemetry message. What the dialog offered changes none of this.
constexpr RewardCase RewardCases[] = {
    {"NormalTaken", Membership::None, VideoResult::None, 1, "IdleReward", VideoResult::None, 0, 1},
    {"NormalWatched", Membership::None, VideoResult::VideoAd, 2, "IdleReward", VideoResult::None, 0, 1},
    {"NormalBought", Membership::None, VideoResult::Premium, 2, "IdleReward", VideoResult::None, 25, 0},
    {"NormalVip", Membership::None, VideoResult::Vip, 2, "IdleReward", VideoResult::None, 0, 0},
    {"NormalNoAds", Membership::None, VideoResult::NoAds, 2, "IdleReward", VideoResult::None, 0, 0},
    {"VipTaken", Membership::Vip, VideoResult::None, 1, "IdleRewardVip", VideoResult::Vip, 0, 1},
    {"VipWatched", Membership::Vip, VideoResult::VideoAd, 2, "IdleRewardVip", VideoResult::Vip, 0, 1},
    {"VipBought", Membership::Vip, VideoResult::Premium, 2, "IdleRewardVip", VideoResult::Vip, 25, 0},
    {"VipVip", Membership::Vip, VideoResult::Vip, 2, "IdleRewardVip", VideoResult::Vip, 0, 0},
    {"VipNoAds", Membership::Vip, VideoResult::NoAds, 2, "IdleRewardVip", VideoResult::Vip, 0, 0},
    {"NoAdsTaken", Membership::NoAds, VideoResult::None, 1, "IdleRewardNoAds", VideoResult::NoAds, 0, 1},
    {"NoAdsWatched", Membership::NoAds, VideoResult::VideoAd, 2, "IdleRewardNoAds", VideoResult::NoAds, 0, 1},
    {"NoAdsBought", Membership::NoAds, VideoResult::Premium, 2, "IdleRewardNoAds", VideoResult::NoAds, 25, 0},
    {"NoAdsVip", Membership::NoAds, VideoResult::Vip, 2, "IdleRewardNoAds", VideoResult::NoAds, 0, 0},
    {"NoAdsNoAds", Membership::NoAds, VideoResult::NoAds, 2, "IdleRewardNoAds", VideoResult::NoAds, 0, 0},
};

// The row's name becomes part of the test's name, so it has to be unique within the table and made
// of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Dialogs, HubRewardAnswers, ::testing::ValuesIn(RewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Settlements without a dialog.

struct QuietCase {
    const char* name;
    // Adds a condition that cannot hold to the offline earnings, so a full hour away earns
    // nothing.
    bool locked;
    double hoursAway;  // below 0: the clock was set back since the leave
};

class HubQuietSettlement : public HubTest, public ::testing::WithParamInterface<QuietCase> {};

// Each row earns nothing for a different reason: no time passed, earnings are locked, or the time
// away is negative. The return must be recorded all the same, since that record is what ends the
// pending state; without it the same leave would be settled again later.
TEST_P(HubQuietSettlement, RecordsTheReturnWithNothingPaidAndShowsNoDialog) {
    const QuietCase& c = GetParam();
    if (c.locked) {
        // A stored condition that does not decode counts as not holding.
        global->offlineEarnings.condition.conditions.emplace_back(std::string("not a condition"), ScriptObjects{});
    }
    // A negative value puts the leave after the present time: with -1 the stored leave lies one
    // hour ahead of the clock.
    LeaveTower(Hours(c.hoursAway));
    // A balance other than zero shows that crb holds the real balance and that a negative time
    // away takes nothing from it.
    CurrencyManager::Instance().AddCredits(42);
    ASSERT_NE(StartHub(), nullptr);

    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_FALSE(Pending());
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 42);
    const std::vector<TransactionPtr> journal = Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back()->TypeName(), "EnterTowerTransaction_v6");
    EXPECT_DOUBLE_EQ(JsonNumber(LastJson(journal), "cr"), 0);
    EXPECT_DOUBLE_EQ(JsonNumber(LastJson(journal), "crb"), 42);
    // The time away is stored as measured, also when the clock went back.
    EXPECT_EQ(JsonLong(LastJson(journal), "ot"), Hours(c.hoursAway).ticks);
}

constexpr QuietCase QuietCases[] = {
    {"NothingEarned", false, 0},
    {"OfflineEarningsLocked", true, 1},
    {"ClockSetBack", false, -1},
};

INSTANTIATE_TEST_SUITE_P(Settlements, HubQuietSettlement, ::testing::ValuesIn(QuietCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers a start with nothing to settle: the stored ship progress still has to reach the view, and
// the journal must not grow.
TEST_F(HubTest, WithoutAPendingRewardTheViewGetsTheStoredProgressAndNothingIsRecorded) {
    ShipProgressByFloor progress;
    progress.InsertOrReplace(1, {0.25f});
    // The leave stores the progress of floor 1, and the enter record after it settles that leave
    // with 0 credits. Settling must not erase the progress, because the view is filled from it at
    // the next start.
    LeaveTowerTransaction_v3 leave(std::string("T1"), Now(), progress);
    ASSERT_TRUE(Db().ApplyTransaction(leave));
    EnterTowerTransaction_v6 enter(std::string("T1"), 0, Now());
    ASSERT_TRUE(Db().ApplyTransaction(enter));
    const std::size_t before = Journal().size();

    ASSERT_NE(StartHub(), nullptr);
    EXPECT_EQ(Journal().size(), before);
    // The view is handed its progress once, with one list for the single floor; handing it over
    // twice would show here as a second entry.
    ASSERT_EQ(view->givenProgress.size(), 1u);
    EXPECT_EQ(view->givenProgress[0], std::vector<float>{0.25f});
    EXPECT_EQ(view->balancing, towers->GetById("T1"));
    EXPECT_EQ(view->rebuilds, 1);
    EXPECT_EQ(background->shown, std::vector<std::string>{"T1"});
}

// ---------------------------------------------------------------------------------------------
// The rating question after a long absence.

class RecordingRating final : public IRatingCheck {
public:
    // Registers itself as the rating check for as long as it exists. The destructor has to clear
    // the slot, or the hub would call a destroyed object.
    RecordingRating() { SetInstance(this); }
    ~RecordingRating() override { SetInstance(nullptr); }
    void CheckRatingPopup() override { ++checks; }
    int checks = 0;
};

// Pins the limit as inclusive: exactly two hours ask the question, and one hour fifty-nine minutes
// do not.
TEST_F(HubTest, TwoHoursAwayAskTheRatingPromptAndOneMinuteLessDoesNot) {
    struct Case {
        engine::TimeSpan away;
        int checks;
    };
    const Case cases[] = {{Hours(2), 1}, {Hours(2) - Minutes(1), 0}};
    for (const Case& c : cases) {
        // Built anew for each case, so the count starts at zero, and before StartHub, because the
        // check happens during the start.
        RecordingRating rating;
        // A day on, so this leave is later than the one the last hub recorded.
        Clock().Advance(Days(1));
        LeaveTower(c.away);
        ASSERT_NE(StartHub(), nullptr);
        EXPECT_EQ(rating.checks, c.checks) << c.away.TotalSeconds() << " s away";
        ASSERT_NE(Reward(), nullptr);
        // Answering settles this leave, so it is not still pending when the next case records its
        // own.
        Reward()->CallClosedCallback(VideoResult::None);
        EndHub();
    }
}

// ---------------------------------------------------------------------------------------------
// Pauses, resumes and the five-minute block.

TEST_F(HubTest, APauseRecordsTheLeaveWithTheViewsProgressOnceUntilItIsSettled) {
    // With no time away the start settles at once and opens no dialog, so the first pause below is
    // free to record a new leave.
    LeaveTower(engine::TimeSpan{});
    ASSERT_NE(StartHub(), nullptr);
    view->progress.InsertOrReplace(1, {0.5f});
    const std::size_t before = Journal().size();

    Clock().Advance(Minutes(3));
    // The pause writes the leave immediately and stamps it with the current time. The hub cannot
    // wait for the resume, since a paused app may never come back.
    engine.SetAppPaused(true);
    EXPECT_TRUE(Pending());
    EXPECT_EQ(Db().Towers().GetTower("T1").SuspendState().LeaveTime(), Now());
    Clock().Advance(Minutes(3));
    engine.SetAppPaused(false);  // settles: a dialog for three minutes
    auto reward = Reward();
    ASSERT_NE(reward, nullptr);
    // Three minutes at 100 credits per minute.
    EXPECT_DOUBLE_EQ(reward->credits, 300);

    engine.SetAppPaused(true);  // while the dialog is open the first leave time stays
    EXPECT_EQ(Db().Towers().GetTower("T1").SuspendState().LeaveTime(), Now() - Minutes(3));
    std::vector<std::string> types = JournalTypes(before);
    // Counted by type, because other kinds of records may lie in the same stretch of the journal.
    // Two pauses have happened by now, and the second must not have added a leave.
    EXPECT_EQ(std::count(types.begin(), types.end(), "LeaveTowerTransaction_v3"), 1);
    const std::vector<TransactionPtr> journal = Journal();
    // The first record after the start is the leave of the first pause, and it must carry the 0.5
    // that the view held at that moment for floor 1.
    EXPECT_NE(journal[before]->ToJson().find("\"p\":[{\"fi\":1,\"p\":[0.5]}]"), std::string::npos)
        << journal[before]->ToJson();

    Clock().Advance(Minutes(1));
    engine.SetAppPaused(false);  // the same leave, now four minutes ago, in a fresh dialog
    // The new dialog takes the place of the one still open, since both are of the same variant.
    // Two open dialogs would offer the same absence twice.
    EXPECT_EQ(menu->ScreenCount(), 1u);
    reward = Reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_DOUBLE_EQ(reward->credits, 400);
    reward->CallClosedCallback(VideoResult::None);
    // The balance is 400 and not 300 + 400: the replaced dialog was never answered, and the new
    // one covers the whole time since the first pause.
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 400);
}

// Guards against paying one absence twice through two dialogs. Both were built from the same
// leave, so whichever is answered first settles it, and the other must then close without paying
// or recording.
TEST_F(HubTest, ADialogLeftOpenBelowAnotherVariantsDialogPaysNothingOnceTheLeaveIsSettled) {
    BecomeVip();
    Frame();
    LeaveTower(Hours(1));
    ASSERT_NE(StartHub(), nullptr);
    auto vipReward = Reward("IdleRewardVip");
    ASSERT_NE(vipReward, nullptr);

    // The membership ends while the app is away: the next settlement shows the normal dialog,
    // which does not replace the VIP one.
    engine.SetAppPaused(true);
    // Long enough for the membership to run out, which is what makes the next settlement choose
    // another variant.
    Clock().Advance(Days(2));
    engine.SetAppPaused(false);
    auto reward = Reward();
    ASSERT_NE(reward, nullptr);
    // A dialog replaces only one of its own variant, so the VIP dialog stays beneath the normal
    // one and can still be answered later.
    ASSERT_EQ(menu->ScreenCount(), 2u);
    reward->CallClosedCallback(VideoResult::None);
    const double paid = CurrencyManager::Instance().Credits();
    EXPECT_DOUBLE_EQ(paid, reward->credits);
    // Counted after the valid answer, so any record written by the leftover dialog would show as
    // growth.
    const std::size_t before = Journal().size();

    // The answer would double the credits if it counted. The screen still has to close, or the
    // player would be stuck on a dialog that no longer does anything.
    vipReward->CallClosedCallback(VideoResult::Vip);  // the leave was settled already
    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), paid);
    EXPECT_EQ(Journal().size(), before);
}

// A blocked resume must leave the absence pending rather than drop it, so the time is paid later
// and not lost.
TEST_F(HubTest, AResumeInsideTheBlockSettlesNothingAndTheNextPaysFromTheFirstLeave) {
    Lifecycle* lifecycle = engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    LeaveTower(engine::TimeSpan{});
    ASSERT_NE(StartHub(), nullptr);
    ASSERT_FALSE(Pending()) << "nothing earned yet: settled without a dialog";

    Clock().Advance(Minutes(10));
    engine.SetAppPaused(true);
    const engine::DateTime firstLeave = Now();
    // The block starts at the moment of the pause, so the resume five minutes later falls exactly
    // on its limit.
    lifecycle->BlockIdleReward();
    Clock().Advance(Minutes(5));  // exactly five minutes: still blocked
    engine.SetAppPaused(false);
    EXPECT_EQ(menu->ScreenCount(), 0u);
    // Nothing was settled, so the leave is still there for the next resume.
    EXPECT_TRUE(Pending());

    // Counted from the hub's start, the first leave is at minute 10, the blocked resume at 15, the
    // second pause at 17 and the second resume at 20. The pay runs from 10 to 20, including the
    // two minutes spent in the hub: 10 * 100 = 1000.
    Clock().Advance(Minutes(2));
    engine.SetAppPaused(true);  // no second leave while the first is unsettled
    EXPECT_EQ(Db().Towers().GetTower("T1").SuspendState().LeaveTime(), firstLeave);
    Clock().Advance(Minutes(3));
    engine.SetAppPaused(false);
    auto reward = Reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_DOUBLE_EQ(reward->credits, 1000);  // ten minutes since the first leave
}

// The test keeps the dialog's config alive beyond the hub, so its callback can still be called
// when the hub is gone. The callback must notice this instead of using the destroyed hub.
TEST_F(HubTest, TheHubEndingRecordsTheLeaveAndAnAnswerAfterwardsDoesNothing) {
    LeaveTower(Hours(1));
    ASSERT_NE(StartHub(), nullptr);
    auto reward = Reward();
    ASSERT_NE(reward, nullptr);
    // The hub serves as both the current tower and the income booster. Both slots must be emptied
    // when it ends, or other code would reach a destroyed object.
    EXPECT_EQ(ICurrentTower::Instance(), hub);
    EXPECT_EQ(IBoostedTowerCredits::Instance(), hub);
    EndHub();
    EXPECT_EQ(TowerContext::Instance(), nullptr);
    EXPECT_EQ(ICurrentTower::Instance(), nullptr);
    EXPECT_EQ(IBoostedTowerCredits::Instance(), nullptr);

    const std::size_t before = Journal().size();
    reward->CallClosedCallback(VideoResult::None);
    EXPECT_EQ(Journal().size(), before);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 0);
    // The hour was not paid, so it has to stay pending for the next hub to settle.
    EXPECT_TRUE(Pending());
}

// ---------------------------------------------------------------------------------------------
// Refused records.

TEST_F(HubTest, ARefusedRewardRecordPaysNothingAndTheNextSettlementPaysAgain) {
    // Shows that payment depends on the record: if the write fails, the credits are withheld and
    // the leave stays open. Paying first would let the same hour be collected again at the next
    // settlement.
    LeaveTower(Hours(1));
    ASSERT_NE(StartHub(), nullptr);
    auto reward = Reward();
    ASSERT_NE(reward, nullptr);
    const std::size_t before = Journal().size();
    // Cleared so that the count of error lines below covers the answer alone.
    log.Clear();

    // Armed directly before the answer, so the write that fails is the reward's record and not one
    // made by the start.
    faults->FailWriteCall(1);
    reward->CallClosedCallback(VideoResult::VideoAd);
    EXPECT_EQ(Journal().size(), before);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 0);
    EXPECT_TRUE(Pending());
    int errors = 0;
    // The comparison adds 1 for a matching line and 0 otherwise. Exactly one error is expected, so
    // a failure reported twice fails the test too.
    for (const auto& line : log.Texts()) errors += line.find("[ERR] [TowerContext]") != std::string::npos;
    EXPECT_EQ(errors, 1);

    // The clock does not move between pause and resume, so the unsettled hour is offered again
    // with the same 6000 credits. The refused answer's doubling is not carried over.
    engine.SetAppPaused(true);
    engine.SetAppPaused(false);
    reward = Reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_DOUBLE_EQ(reward->credits, HourOfEarnings);
    reward->CallClosedCallback(VideoResult::None);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), HourOfEarnings);
    EXPECT_FALSE(Pending());
}

// The same rule for a settlement without a dialog: when the return cannot be recorded, the leave
// stays pending and the stored boosts must be exactly as they were, so that the next settlement
// starts from the same values.
TEST_F(HubTest, ARefusedReturnWithNothingEarnedKeepsTheBoostsForTheNextSettlement) {
    LeaveTower(engine::TimeSpan{});
    Db().Towers().GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x2_Ad, Now() - Hours(1), Hours(2));
    // Armed last before the start, so the write it hits is the one for the return.
    faults->FailWriteCall(1);
    ASSERT_NE(StartHub(), nullptr);
    EXPECT_TRUE(Pending());
    // The boost began an hour ago and runs for two. A start time other than the original would
    // mean the boosts were changed for a return that was never stored.
    EXPECT_EQ(Db().Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad)->StartTime(), Now() - Hours(1));
    EXPECT_TRUE(log.Contains("The return to T1 was not recorded."));
}

// ---------------------------------------------------------------------------------------------
// The map.

TEST_F(HubTest, TheMapSwitchesOnlyToAnotherTowerOfTheList) {
    struct Case {
        bool valid;
        const char* towerId;
        const char* transitTo;  // null: no transit
    };
    // The first three rows each break one rule: the answer is not valid, the tower is the one
    // already open, or the tower is not in the list. The last row meets all of them.
    const Case cases[] = {
        {false, "T2", nullptr},
        {true, "T1", nullptr},
        {true, "Tower_99", nullptr},
        {true, "T2", "T2"},
    };
    LeaveTower(engine::TimeSpan{});
    ASSERT_NE(StartHub(), nullptr);
    for (const Case& c : cases) {
        // The request for another scene is read from a shared store, so a leftover from before
        // would be taken for this row's result.
        ContextConfigStore::Instance().ClearConfig<ClearSceneContext::ContextConfig>();
        hub->ShowMap();
        auto map = TopConfig<MapScreenConfig>("Map");
        ASSERT_NE(map, nullptr);
        map->CallClosedCallback(MapScreenResult{c.valid, c.towerId});
        // The map closes after each answer, also when no switch follows.
        EXPECT_EQ(menu->ScreenCount(), 0u) << c.towerId;
        auto transit = ContextConfigStore::Instance().GetConfig<ClearSceneContext::ContextConfig>();
        // Compares the balancing objects themselves, with null on both sides meaning that no
        // switch was requested.
        EXPECT_EQ(transit != nullptr ? transit->Tower() : nullptr,
                  c.transitTo != nullptr ? towers->GetById(c.transitTo) : nullptr)
            << c.towerId;
    }
}

// ---------------------------------------------------------------------------------------------
// Validation errors and account conflicts.

class RecordingErrorScreens final : public ErrorScreenUI {
public:
    // Stands in for the real screens and keeps the callbacks without calling them, so a test can
    // look at the state while a screen is open and choose the moment of the answer. An empty
    // callback means that no such screen was shown.
    RecordingErrorScreens() { SetInstance(this); }
    ~RecordingErrorScreens() override { SetInstance(nullptr); }
    void ShowConflictScreen(ValidationErrorType type, std::function<void()> callback) override {
        shownTypes.push_back(type);
        closed = std::move(callback);
    }
    void ShowGoogleConflictError(std::function<void(GoogleConflictAnswer)> callback) override {
        answer = std::move(callback);
    }
    std::vector<ValidationErrorType> shownTypes;
    std::function<void()> closed;
    std::function<void(GoogleConflictAnswer)> answer;
};

// Follows the whole restore: the report opens a screen, closing it records the leave, stores the
// request to sync the current user and loads the sync scene, which ends the hub. Nothing may
// switch before the player closes the screen.
TEST_F(HubTest, AValidationErrorShowsItsScreenAndClosingItRestoresTheCurrentUser) {
    engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    bool syncedDown = false;
    // The registered function runs when the scene is loaded, so the flag tells a real scene change
    // from a request that was merely stored.
    engine.Scenes().Register(Lifecycle::SyncDownScene, [&syncedDown](engine::World&) { syncedDown = true; });
    RecordingErrorScreens screens;
    auto sync = std::make_shared<DisconnectedJournalSync>();
    // Installed before the hub starts, so that the hub listens to this service and not to an
    // earlier one.
    IJournalSyncService::SetInstance(sync);
    ASSERT_NE(StartHub(), nullptr);
    ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();

    sync->ReportValidationError(ValidationErrorType::ServerDenied);
    ASSERT_EQ(screens.shownTypes, std::vector<ValidationErrorType>{ValidationErrorType::ServerDenied});
    EXPECT_FALSE(syncedDown);
    // Set after the error appeared and before the screen is closed. Finding 0.5 in the database
    // therefore proves that the leave was taken at the closing, not when the error came in.
    view->progress.InsertOrReplace(1, {0.5f});
    screens.closed();
    // The leave was read from the view before the restore's scene replaced the tower's.
    EXPECT_EQ(Db().Towers().GetTower("T1").SuspendState().GetFloor(1).GetProgress(), std::vector<float>{0.5f});
    auto restore = ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>();
    ASSERT_NE(restore, nullptr);
    EXPECT_EQ(restore->action, SyncDownContextConfig::SyncAction::SyncCurrentUser);
    EXPECT_TRUE(syncedDown);
    EXPECT_EQ(Lifecycle::Instance()->State(), LifecycleState::SyncDown);

    // The scene load ended the hub, and its listener with it.
    hub = nullptr;
    Frame();
    ASSERT_EQ(TowerContext::Instance(), nullptr);
    // The service outlives the hub and can still report. The number of screens stays at 1 only if
    // the hub's listener was removed with it.
    sync->ReportValidationError(ValidationErrorType::OldLocalDB);
    EXPECT_EQ(screens.shownTypes.size(), 1u);
    IJournalSyncService::SetInstance(nullptr);
}

TEST_F(HubTest, PlayerLevelChangesArePostedOnTheHubsBusWhileItLives) {
    ASSERT_NE(StartHub(), nullptr);
    int heard = 0;
    // The subscription is still held when the hub ends, so a count that stays at 1 is due to the
    // hub being gone and not to a released listener.
    engine::Subscription listening = hub->EventBus().Subscribe<PlayerLevelChangedMessage>(
        EventBus::Listener<PlayerLevelChangedMessage>::Lambda([&heard](const PlayerLevelChangedMessage&) { ++heard; }));
    Db().Statistics().player.SetAcknowledgedLevel(2);
    EXPECT_EQ(heard, 1);
    EndHub();
    Db().Statistics().player.SetAcknowledgedLevel(3);
    EXPECT_EQ(heard, 1);
}

// UseRemote comes last because it is the answer that leads to the sync scene; the two before it
// must leave the hub running for the next case.
TEST_F(HubTest, EachAccountConflictAnswerClearsTheConflictAndOnlyUseRemoteExchangesTheUser) {
    using Answer = GoogleConflictAnswer;
    struct Case {
        Answer answer;
        bool exchanges;
    };
    engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    engine.Scenes().Register(Lifecycle::SyncDownScene, [](engine::World&) {});
    GooglePlayServicesContext* games = GooglePlayServicesContext::GetOrCreate();
    ASSERT_NE(games, nullptr);
    RecordingErrorScreens screens;
    for (const Case c : {Case{Answer::Logout, false}, Case{Answer::UseLocal, false}, Case{Answer::UseRemote, true}}) {
        // Both are emptied for each case, since a request or callback from the case before would
        // pass for the result of this one.
        ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
        screens.answer = nullptr;
        // In the first case no hub exists yet, so the conflict waits and is shown by the start. In
        // the later cases the report reaches a running hub, which covers both ways to the screen.
        games->ReportAccountConflict({"other-user", "other-password", Now()}, Towers());
        if (hub == nullptr) {
            ASSERT_NE(StartHub(), nullptr);  // a waiting conflict shows at the start
        }
        ASSERT_TRUE(screens.answer) << static_cast<int>(c.answer);
        screens.answer(c.answer);
        EXPECT_FALSE(games->HasAccountConflict());
        // The exchange must carry the account named in the conflict, because the sync scene learns
        // from this record whom to switch to.
        auto exchange = ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>();
        ASSERT_EQ(exchange != nullptr, c.exchanges);
        if (exchange) {
            EXPECT_EQ(exchange->action, SyncDownContextConfig::SyncAction::ExchangeUser);
            EXPECT_EQ(exchange->userId, "other-user");
            EXPECT_EQ(exchange->password, "other-password");
        }
    }
}

// While another flow holds the account switch (a stored hand-over record), neither the
// validation-error restore nor taking the other game switches scenes or replaces the record.
TEST_F(HubTest, AHeldAccountSwitchRefusesTheRestoreAndTheOtherGame) {
    engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    int syncDowns = 0;
    engine.Scenes().Register(Lifecycle::SyncDownScene, [&syncDowns](engine::World&) { ++syncDowns; });
    GooglePlayServicesContext* games = GooglePlayServicesContext::GetOrCreate();
    ASSERT_NE(games, nullptr);
    RecordingErrorScreens screens;
    auto sync = std::make_shared<DisconnectedJournalSync>();
    IJournalSyncService::SetInstance(sync);
    ASSERT_NE(StartHub(), nullptr);
    // Stored by hand after the start, as if another flow had begun a switch and not yet finished
    // it. The mere presence of the record is what marks the switch as held.
    SyncDownContextConfig held;
    held.action = SyncDownContextConfig::SyncAction::ExchangeUser;
    held.userId = "operator-named";
    ContextConfigStore::Instance().StoreConfig(held);

    sync->ReportValidationError(ValidationErrorType::ServerDenied);
    ASSERT_TRUE(screens.closed);
    // Closing the screen would normally store a request to sync the current user. With the record
    // held it must do nothing.
    screens.closed();
    games->ReportAccountConflict({"other-user", "other-password", Now()}, Towers());
    // The conflict screen still appears; it is the switch after the answer that is refused.
    ASSERT_TRUE(screens.answer);
    screens.answer(GoogleConflictAnswer::UseRemote);

    EXPECT_EQ(syncDowns, 0);
    auto record = ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>();
    ASSERT_NE(record, nullptr);
    // The restore and the exchange both use this one kind of record, so an unchanged user id shows
    // that neither wrote over it.
    EXPECT_EQ(record->userId, "operator-named");
    // The store is shared by the tests of the process, and a record left here would make a later
    // test's switch look held.
    ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();
    IJournalSyncService::SetInstance(nullptr);
}

// While its screen is open, a conflict reported again shows no second screen; once answered, a
// new report shows one again.
TEST_F(HubTest, AConflictReportedTwiceShowsOneScreenAtATime) {
    using Answer = GoogleConflictAnswer;
    engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    engine.Scenes().Register(Lifecycle::SyncDownScene, [](engine::World&) {});
    GooglePlayServicesContext* games = GooglePlayServicesContext::GetOrCreate();
    ASSERT_NE(games, nullptr);
    RecordingErrorScreens screens;
    games->ReportAccountConflict({"other-user", "other-password", Now()}, Towers());
    ASSERT_NE(StartHub(), nullptr);
    // Takes the callback out and leaves the slot empty, so a second screen would give itself away
    // by filling the slot again.
    auto first = std::exchange(screens.answer, nullptr);
    ASSERT_TRUE(first);
    games->ReportAccountConflict({"other-user", "other-password", Now()}, Towers());
    EXPECT_FALSE(screens.answer);
    // Emptied before the answer, so the later check for null shows that keeping the local game
    // requested no exchange.
    ContextConfigStore::Instance().ClearConfig<SyncDownContextConfig>();

    first(Answer::UseLocal);
    EXPECT_FALSE(games->HasAccountConflict());
    EXPECT_EQ(ContextConfigStore::Instance().GetConfig<SyncDownContextConfig>(), nullptr);
    games->ReportAccountConflict({"other-user", "other-password", Now()}, std::nullopt);
    EXPECT_TRUE(screens.answer);
    // The last report is left unanswered, so its conflict is removed here and cannot show up at a
    // later start.
    games->ClearConflict();
}

// ---------------------------------------------------------------------------------------------
// The back key.

TEST_F(HubTest, TheBackKeyAsksToLeaveAndYesRecordsTheLeaveAndTheSessionEndThenQuits) {
    engine.GetWorld().CreateObject("Lifecycle")->AddComponent<Lifecycle>();
    LeaveTower(engine::TimeSpan{});
    // Begins with a new session manager and an open session, so that quitting has a session to
    // end.
    SessionManager::ResetInstance();
    SessionManager::Instance().OnSessionStart();
    ASSERT_NE(StartHub(), nullptr);
    const std::size_t before = Journal().size();

    BackButtonStack::Instance().Notify();
    auto leave = TopConfig<LeaveGameScreenConfig>("LeaveGame");
    ASSERT_NE(leave, nullptr);
    // Answering no just closes the question: there is no leave, no session end and no quit, and
    // the back key can ask again.
    leave->CallClosedCallback(false);
    EXPECT_EQ(menu->ScreenCount(), 0u);
    EXPECT_EQ(Journal().size(), before);
    EXPECT_FALSE(engine.IsQuitRequested());

    BackButtonStack::Instance().Notify();
    leave = TopConfig<LeaveGameScreenConfig>("LeaveGame");
    ASSERT_NE(leave, nullptr);
    leave->CallClosedCallback(true);
    std::vector<std::string> types = JournalTypes(before);
    // Sorted because the test asks that both records exist, not which was written first.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"LeaveTowerTransaction_v3", "SessionEndTransaction_v2"}));
    EXPECT_TRUE(engine.IsQuitRequested());
    SessionManager::ResetInstance();
}

TEST_F(HubTest, TheBackKeyDoesNothingWhileTheTutorialShowsAScreen) {
    // A second controller of the tutorial kind. The game menu asset serves merely as something to
    // push, since it is the open screen that counts and not what it shows.
    ScreenController* tutorial =
        engine.GetWorld().CreateObject("Tutorial")->AddComponent<ScreenController>(AbstractScreenController::ScreenType::Tutorial);
    tutorial->PushScreen(engine.Templates().Asset("GameMenu")->GetComponent<IScreen>());
    ASSERT_EQ(tutorial->ScreenCount(), 1u);
    ASSERT_NE(StartHub(), nullptr);
    BackButtonStack::Instance().Notify();
    // The block applies to the call itself as well as to the key, so neither way opens anything
    // over the tutorial.
    hub->ShowGameMenu();
    EXPECT_EQ(menu->ScreenCount(), 0u);
}

// ---------------------------------------------------------------------------------------------
// The other screens and the hub's own values.

TEST_F(HubTest, TheNoEnergyAnswerOpensTheShopOnItsEnergySection) {
    ASSERT_NE(StartHub(), nullptr);
    hub->ShowNoEnergyScreen();
    auto noEnergy = TopConfig<NoEnergyScreenConfig>("NoEnergy");
    ASSERT_NE(noEnergy, nullptr);
    noEnergy->CallClosedCallback(true);
    auto shop = TopConfig<PremiumShopScreenConfig>("Shop");
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->type, ShopType::Energy);
    // One screen and not two: the energy question is closed when the shop opens, so leaving the
    // shop does not lead back to it.
    EXPECT_EQ(menu->ScreenCount(), 1u);
}

class FixedPlayerLevel final : public IPlayerLevelSource {
public:
    // Replaces the source of the player level while it exists, so the current level can differ
    // from the acknowledged one without earning experience.
    explicit FixedPlayerLevel(std::int32_t level) : level(level) { SetInstance(this); }
    ~FixedPlayerLevel() override { SetInstance(nullptr); }
    std::int32_t CurrentLevel() const override { return level; }
    std::int32_t level;
};

TEST_F(HubTest, TheLevelUpScreenOpensOnlyForALevelWhoseRewardWasNotTaken) {
    ASSERT_NE(StartHub(), nullptr);
    Db().Statistics().player.SetAcknowledgedLevel(3);
    // With level 3 acknowledged, a current level of 3 has nothing left to take and opens no
    // screen, while level 4 does.
    for (const auto& [level, shown] : {std::pair{3, false}, std::pair{4, true}}) {
        FixedPlayerLevel source(level);
        hub->ShowLevelUpScreen();
        EXPECT_EQ(TopConfig<LevelUpScreenConfig>("LevelUp") != nullptr, shown) << level;
        menu->PopAllScreens();
    }
}

// The submitted score is read back from the service's own file, so the test covers the way from
// the upgrade message to the stored leaderboard.
TEST_F(HubTest, AFloorUpgradeSubmitsTheUpgradesOfEveryTowerToTheLeaderboard) {
    ScratchFolder deviceFolder;
    platform::DeviceFolder device(deviceFolder.Path());
    // The signed-in account is written before the service is created on the same folder.
    ASSERT_TRUE(device.WriteJson("games_service.json", {{"signedIn", true}, {"userId", "g1"}, {"idToken", "opaque"}}));
    platform::SetGamesService(std::make_shared<platform::LocalGamesService>(device));
    // A shared_ptr runs its deleter even for a null pointer, so the service is removed at the end
    // of the scope, also when an ASSERT returns early.
    const std::shared_ptr<void> uninstall(nullptr, [](void*) { platform::SetGamesService(nullptr); });

    ASSERT_NE(StartHub(), nullptr);
    ClaimFloor(Db().Towers(), "T1", 2, 3);
    ClaimFloor(Db().Towers(), "T2", 1, 4);
    // The message names a single floor, yet the score is the total over all towers: 1 + 3 + 4 = 8.
    // Sending just the changed floor or tower would give 3 or 4.
    hub->EventBus().Notify(FloorUpgradeMessage{"T1", 2});
    const std::optional<nlohmann::json> account = device.ReadJson("games_service.json");
    ASSERT_TRUE(account.has_value());
    // T1's floors 1 and 2, T2's floor 1
    EXPECT_EQ((*account)["leaderboards"], nlohmann::json({{"board_all_upgrades", 1 + 3 + 4}}));
}

TEST_F(HubTest, TheGameWideIncomeCountsEveryTowersShipsCrewedOrNot) {
    ASSERT_NE(StartHub(), nullptr);
    EXPECT_DOUBLE_EQ(hub->GetGlobalIncomePerSecond(), 100.0 / 60.0);
    // The new ship earns the same 100 credits per minute, so the sum doubles from about 1.67 to
    // about 3.33 per second although no pilot is assigned.
    ClaimFloor(Db().Towers(), "T2", 1, 1);  // its ship has no pilot
    EXPECT_DOUBLE_EQ(hub->GetGlobalIncomePerSecond(), 2 * 100.0 / 60.0);
}

TEST_F(HubTest, TowerIncomeIsBoostedOnlyByACreditsFactorAboveOne) {
    ASSERT_NE(StartHub(), nullptr);
    EXPECT_DOUBLE_EQ(hub->GetBoostedTowerCredits(10), 10);
    Db().Towers().GlobalBoosts().AddBoost(GlobalBoostTypes::Boost_x2_Ad, Now() - Minutes(1), Hours(1));
    // The boost was put straight into the stored list, so the manager has to be told to take it in
    // before the factor is read.
    GlobalBoostManager::Instance().SetDirty();
    EXPECT_DOUBLE_EQ(hub->GetBoostedTowerCredits(10), 20);
}

// ---------------------------------------------------------------------------------------------
// A hub without a tower, and a second hub.

TEST_F(HubTest, AHubWithoutATowerLogsWhyAndShowsSettlesAndRecordsNothing) {
    struct Case {
        std::optional<std::string> towerId;
        const char* line;
    };
    // The three ways to have no tower: no id was given, the id is unknown, or the id is empty. The
    // last is refused even though the list holds a tower with just that id.
    const Case cases[] = {{std::nullopt, "No Context Config available."},
                          {"Tower_99", "No TowerBalancing found with id: Tower_99"},
                          {"", "No TowerBalancing found with id: "}};
    // A tower of the list without an id is never one to record under.
    towers->towers.Add({"Nameless", std::make_shared<const TowerBalancing>(MakeEconomyTower("", {}))});
    // An hour is waiting to be settled, so a hub that went ahead without a tower would show a
    // dialog or write a record.
    LeaveTower(Hours(1));
    for (const Case& c : cases) {
        log.Clear();
        const std::size_t before = Journal().size();
        ASSERT_NE(StartHub(c.towerId), nullptr);
        EXPECT_TRUE(log.Contains(c.line)) << c.line;
        EXPECT_EQ(hub->CurrentTower(), nullptr);
        EXPECT_TRUE(background->shown.empty());
        EXPECT_EQ(view->rebuilds, 0);
        EXPECT_EQ(menu->ScreenCount(), 0u);
        engine.SetAppPaused(true);
        engine.SetAppPaused(false);
        // Ended before the journal is compared, so the check covers the start, the pause, the
        // resume and the end together.
        EndHub();
        EXPECT_EQ(Journal().size(), before) << c.line;
    }
}

TEST_F(HubTest, ASecondHubLogsTheDuplicateAndGoes) {
    ASSERT_NE(StartHub(), nullptr);
    // Saved before the second start, so the last check compares with the first hub whatever the
    // fixture's pointer holds afterwards.
    TowerContext* first = hub;
    log.Clear();
    EXPECT_EQ(StartHub(), nullptr);
    EXPECT_TRUE(log.Contains("Found duplicate TowerContext."));
    EXPECT_EQ(TowerContext::Instance(), first);
}

}  // namespace
