// The offline-earnings dialog in the real tower scene: how each way of taking the reward is paid
// and recorded, the taps that must not answer twice (a double tap, the back key and a return from
// the ad while the video plays), its conditional parts, and its picture once doubled.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/currency_manager.h"
#include "game/lifecycle/lifecycle.h"
#include "game/platform_services.h"
#include "game/vip/vip_context.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "support/test_ad_libraries.h"
#include "ui/framework/number_format_util.h"
#include "ui/tower/game_run_fixture.h"
#include "ui/tower/idle_reward_screen.h"
#include "ui/tower/tower_ui.h"

namespace {

// Far longer than the rest of a ship's cycle is meant to matter, yet shorter than the one-day
// subscription ComeBack gives the VIP player.
const engine::TimeSpan ThreeHours = engine::TimeSpan::FromSeconds(3 * 3600);

// The no-ads boost and the VIP subscription.
class Shop final : public IPremiumShopContext {
public:
    Shop() {
        noAds.productId = "no_ads";
        noAds.premiumBoosts.data = {{PremiumBoostTypes::NoAds, 0}};
        vip.productId = "vip_month";
    }
    // The pointers lead to this object's own members, so it has to live as long as it is installed
    // as the instance. Unknown ids give null.
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override {
        if (id == noAds.productId) return &noAds;
        return id == vip.productId ? &vip : nullptr;
    }
    // The no-ads boost is left out because it is a one-time purchase; it is found by its id only.
    std::vector<const PremiumPurchaseConfig*> Subscriptions() const override { return {&vip}; }

    PremiumPurchaseConfig noAds;
    PremiumPurchaseConfig vip;
};

struct ShowCounts {
    int shows = 0;
    int hides = 0;
};

// A part of the dialog that counts how often it was shown and hidden, into counts that outlive
// it; no conditions, so it holds.
class CountingSubUI final : public ConditionalSubUI {
public:
    // Keeps a reference and no copy, so the test reads the numbers from its own variable without
    // touching the component again.
    explicit CountingSubUI(ShowCounts& counts) : counts(counts) {}
    void OnShow() override { ++counts.shows; }
    void OnHide() override { ++counts.hides; }

private:
    ShowCounts& counts;
};

enum class Player { Ordinary, Vip, NoAds };

class IdleRewardScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The run was constructed before SetUp and cleared this manager already, so the held ad
        // library is registered here, after that and before the game starts.
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        IPremiumShopContext::SetInstance(&shop);
    }
    void TearDown() override {
        // The instance is a plain pointer to a member of this fixture, so it is cleared while that
        // member still exists.
        IPremiumShopContext::SetInstance(nullptr);
        PremiumBoostManager::Instance().Reset();
        RewardedAdsManager::ResetInstance();
    }

    // Boots into the first tower as that player, leaves with floor 1's ship half through its
    // cycle and comes back hours later; the dialog of that player is on top.
    IdleRewardScreen* ComeBack(Player player) {
        run.StartGame();
        if (!run.StepUntilTower("Tower_01")) return nullptr;
        // Purchases are added only once the tower is reached, when the start-up has the database
        // ready. They still come before the absence, so the return finds them in place.
        InventoryPremiumPurchases& purchases = TransactionDBManager::Instance().Inventory().premiumPurchases;
        if (player == Player::Vip) {
            // The subscription lasts 86,400 seconds from the start of the run, one day, so it is
            // still valid after the three hours away.
            purchases.UpdateSubscription(std::string("vip_month"), std::string("t-vip"), GameRun::Start,
                                         GameRun::Start + engine::TimeSpan::FromSeconds(86400), GameRun::Start, true);
            run.Engine().GetWorld().CreateObject("Vip")->AddComponent<VipContext>();
        }
        if (player == Player::NoAds) {
            purchases.AddNonConsumable(std::string("no_ads"), std::string("t-no-ads"), GameRun::Start);
            // The boost manager is reset after the purchase is in the inventory, so that it does
            // not go on with what it knew before.
            PremiumBoostManager::Instance().Reset();
        }
        // The hub's handle has a more general type than the tower view needed here. If the view or
        // the floor is missing, null is returned and the caller's assertion fails.
        auto* view = dynamic_cast<TowerUI*>(run.Hub()->towerUI.Get());
        if (view == nullptr || view->Floor(1) == nullptr) return nullptr;
        TowersTowerFloorSuspendState halfWay;
        halfWay.SetProgress({0.5f});
        view->Floor(1)->SetShipProgress(halfWay);
        // Pausing is the player's leave and resuming is the return. The clock moves only in
        // between and no frame is stepped meanwhile, so the three hours count as time away and not
        // as play.
        run.Engine().SetAppPaused(true);
        run.Stepper().AdvanceUtc(ThreeHours);
        run.Engine().SetAppPaused(false);
        // The dialog needs a few frames to open. TopScreen gives null if it did not, for instance
        // when nothing was earned.
        run.Stepper().Step(3);
        return run.TopScreen<IdleRewardScreen>();
    }

    // Press and release in one frame, as often as asked, then a frame to act on it.
    void Tap(const engine::Component& button, int times = 1) {
        const engine::Rect box = engine::RectTransform::Ensure(button.GetObject()).WorldRect();
        const engine::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
        // All presses are fed before the first step, so with `times` 2 the button gets a double
        // tap within one frame. The position is taken once, as the layout cannot change in
        // between.
        for (int i = 0; i < times; ++i) {
            run.Engine().GetInput().FeedPointerDown(at);
            run.Engine().GetInput().FeedPointerUp(at);
        }
        run.Stepper().Step(2);
    }
    void PressBack() {
        // Escape stands in for the device's back key.
        run.Engine().GetInput().FeedKeyDown(engine::Key::Escape);
        run.Engine().GetInput().FeedKeyUp(engine::Key::Escape);
        run.Stepper().Step(2);
    }

    int EnterRecords() const {
        int count = 0;
        for (const std::string& name : run.JournalClasses()) count += name == "EnterTowerTransaction_v6" ? 1 : 0;
        return count;
    }
    nlohmann::json LastEnterRecord() const {
        const std::vector<TransactionPtr> journal = run.Journal();
        // Searches from the end for the newest record of that class.
        for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
            if ((*it)->TypeName() == "EnterTowerTransaction_v6") return nlohmann::json::parse((*it)->ToJson());
        }
        // Without such a record the result is a null value, on which value() throws. Callers
        // therefore need at least one enter record in the journal.
        return {};
    }
    static int RewardedAdsCounted() { return TransactionDBManager::Instance().Statistics().ads.RewardedAds(); }
    // True as long as the leave has not been settled; taking the reward clears it.
    static bool Pending() { return TransactionDBManager::Instance().Towers().GetTower("Tower_01").SuspendState().PendingIdleReward(); }

    // The ad manager shares this library, and the test keeps its own hold on it to decide when a
    // video ends and how. Members are destroyed in reverse order, so the run goes first, while the
    // library and the shop still exist.
    std::shared_ptr<HeldAdLibrary> ads = std::make_shared<HeldAdLibrary>();
    Shop shop;
    GameRun run;
};

// NotWatched means a video that was started and then ended without counting; None means the watch
// button was never tapped.
enum class Video { None, Watched, NotWatched };

// One way to answer the dialog and its expected outcome. `factor` multiplies the earned credits,
// and `adsCounted` is how much the rewarded-ad statistic grows.
struct AnswerCase {
    const char* name;
    Player player;
    Video video;
    const char* templateName;
    VideoResult recorded;
    double factor;
    int adsCounted;
};

class IdleRewardAnswerTest : public IdleRewardScreenTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(IdleRewardAnswerTest, EachWayOfTakingTheRewardPaysAndRecordsItsOwnAnswer) {
    const AnswerCase& c = GetParam();
    IdleRewardScreen* dialog = ComeBack(c.player);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetScreenId(), c.templateName);
    ASSERT_NE(dialog->config, nullptr);
    // The config holds the undoubled amount for every player, so the expected payout is always
    // `factor` times this.
    const double earned = dialog->config->credits;
    ASSERT_GT(earned, 0);
    const double before = CurrencyManager::Instance().Credits();
    const int adsBefore = RewardedAdsCounted();
    // Only the ordinary dialog offers the video; the others opened doubled.
    EXPECT_EQ(dialog->WatchButton->State(), c.player == Player::Ordinary);
    // The old amount is shown only next to a doubled one. The VIP and no-ads dialogs are doubled
    // from the start, so they show it before any tap.
    EXPECT_EQ(dialog->OldCredits->GetObject().ActiveSelf(), c.player != Player::Ordinary);

    if (c.video != Video::None) {
        Tap(*dialog->WatchButton.Get());
        // The held library does not finish by itself; the video runs until Finish is called, with
        // true for watched to the end.
        ASSERT_EQ(ads->shows, 1);
        ads->Finish(c.video == Video::Watched);
        run.Stepper().Step();
        EXPECT_TRUE(dialog->TakeButton->State());
        // A video not watched leaves the offer as it was; a watched one shows the doubling.
        EXPECT_EQ(dialog->WatchButton->State(), c.video == Video::NotWatched);
    }
    // What the dialog promises is checked before the tap, and what is recorded and paid after it,
    // all against the same product.
    EXPECT_EQ(dialog->NewCredits->Shown(), NumberFormatUtil::DoubleToFormatedString(c.factor * earned, false));
    // Counted right before the tap, because entering the tower at the start of the run may have
    // left records of the same class.
    const int recordsBefore = EnterRecords();
    Tap(*dialog->TakeButton.Get());

    EXPECT_EQ(EnterRecords(), recordsBefore + 1);
    const nlohmann::json record = LastEnterRecord();
    EXPECT_EQ(record.value("re", -1), static_cast<int>(c.recorded));
    EXPECT_DOUBLE_EQ(record.value("cr", -1.0), c.factor * earned);
    // The fallback of -1 makes a record without this key fail; with 0 as fallback it would pass
    // unnoticed.
    EXPECT_EQ(record.value("co", -1), 0) << "nothing was paid in SpaceCash";
    // Compared with the balance before the dialog was answered, so a reward paid twice fails as
    // well as one not paid.
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before + c.factor * earned);
    EXPECT_EQ(RewardedAdsCounted() - adsBefore, c.adsCounted);
    EXPECT_FALSE(Pending());
    run.Stepper().Step(2);
    EXPECT_EQ(run.TopScreen<IdleRewardScreen>(), nullptr);
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits. Only the watched video raises the ad count; VIP and no-ads double the reward without
// one.
INSTANTIATE_TEST_SUITE_P(
    Answers, IdleRewardAnswerTest,
    ::testing::Values(
        AnswerCase{"Take", Player::Ordinary, Video::None, IdleRewardScreen::TemplateName, VideoResult::None, 1, 0},
        AnswerCase{"Watched", Player::Ordinary, Video::Watched, IdleRewardScreen::TemplateName, VideoResult::VideoAd, 2, 1},
        AnswerCase{"NotWatched", Player::Ordinary, Video::NotWatched, IdleRewardScreen::TemplateName, VideoResult::None, 1, 0},
        AnswerCase{"Vip", Player::Vip, Video::None, IdleRewardScreen::VipTemplateName, VideoResult::Vip, 2, 0},
        AnswerCase{"NoAds", Player::NoAds, Video::None, IdleRewardScreen::NoAdsTemplateName, VideoResult::NoAds, 2, 0}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(IdleRewardScreenTest, DuringTheVideoNoTapNoBackKeyAndNoReturnFromTheAdAnswersAndTheDoublingIsTakenOnce) {
    IdleRewardScreen* dialog = ComeBack(Player::Ordinary);
    ASSERT_NE(dialog, nullptr);
    const double earned = dialog->config->credits;
    const double before = CurrencyManager::Instance().Credits();
    const int records = EnterRecords();

    // Both taps arrive before the first could have disabled the button in a later frame, so the
    // dialog itself has to ignore the second.
    Tap(*dialog->WatchButton.Get(), 2);
    EXPECT_EQ(ads->shows, 1) << "a second tap in the frame starts no second video";
    EXPECT_TRUE(dialog->IsWatchingAd());
    EXPECT_FALSE(dialog->TakeButton->State());
    EXPECT_FALSE(dialog->WatchButton->State());
    // While this is set, a return to the app settles no new idle reward. The pause and resume
    // further down depend on it.
    EXPECT_TRUE(Lifecycle::Instance()->IsIdleRewardBlocked());

    PressBack();
    // Compared with the same pointer and not just with null, so a dialog closed and opened anew
    // would fail too.
    ASSERT_EQ(run.TopScreen<IdleRewardScreen>(), dialog) << "the back key waits for the video";
    Tap(*dialog->TakeButton.Get());
    ASSERT_EQ(run.TopScreen<IdleRewardScreen>(), dialog) << "the take button waits for the video";
    Tap(*dialog->WatchButton.Get());
    // The ad takes the app away and gives it back: nothing is settled a second time.
    run.Engine().SetAppPaused(true);
    // A plausible length for an ad. Without the block, these 30 seconds would be one more absence
    // to settle.
    run.Stepper().AdvanceUtc(engine::TimeSpan::FromSeconds(30));
    run.Engine().SetAppPaused(false);
    run.Stepper().Step(3);
    EXPECT_EQ(ads->shows, 1);
    // Nothing has been recorded yet and the leave is still pending, so the return from the ad has
    // neither answered the dialog nor replaced it.
    EXPECT_EQ(EnterRecords(), records);
    EXPECT_EQ(run.TopScreen<IdleRewardScreen>(), dialog);
    EXPECT_TRUE(Pending());
    // The video kept running, so nothing may have enabled the buttons meanwhile.
    EXPECT_FALSE(dialog->TakeButton->State());
    EXPECT_FALSE(dialog->WatchButton->State());

    // From here on the reward is doubled but not yet paid; only the take button pays it.
    ads->Finish(true);
    run.Stepper().Step();
    EXPECT_EQ(dialog->Result(), VideoResult::VideoAd);
    EXPECT_TRUE(dialog->OldCredits->GetObject().ActiveSelf());
    EXPECT_EQ(dialog->OldCredits->Shown(), NumberFormatUtil::DoubleToFormatedString(earned, false));
    EXPECT_EQ(dialog->NewCredits->Shown(), NumberFormatUtil::DoubleToFormatedString(2 * earned, false));
    EXPECT_FALSE(dialog->WatchButton->State()) << "a doubled reward cannot be doubled again";
    Tap(*dialog->WatchButton.Get());
    // The count of shows stays at one, so the tap on the disabled watch button started nothing.
    EXPECT_EQ(ads->shows, 1);

    // Three more answers in a row, a double tap and the back key. Only the first may count, hence
    // exactly one new record and one payout.
    Tap(*dialog->TakeButton.Get(), 2);
    PressBack();
    EXPECT_EQ(EnterRecords(), records + 1);
    EXPECT_EQ(LastEnterRecord().value("re", -1), static_cast<int>(VideoResult::VideoAd));
    // Twice the earned amount once: neither a second payout nor a second doubling.
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before + 2 * earned);
}

TEST_F(IdleRewardScreenTest, BackDuringTheVideoWaitsAndAfterAVideoNotWatchedTheBackKeyTakesTheRewardUndoubled) {
    IdleRewardScreen* dialog = ComeBack(Player::Ordinary);
    ASSERT_NE(dialog, nullptr);
    const double earned = dialog->config->credits;
    const double before = CurrencyManager::Instance().Credits();
    // Tap steps two frames, so the video is already running when the back key comes.
    Tap(*dialog->WatchButton.Get());
    PressBack();
    ASSERT_EQ(run.TopScreen<IdleRewardScreen>(), dialog);
    // Ends the video without a reward. The dialog must return to its state before the video, with
    // no old amount shown and the watch button enabled.
    ads->Finish(false);
    run.Stepper().Step();
    EXPECT_FALSE(dialog->OldCredits->GetObject().ActiveSelf());
    EXPECT_TRUE(dialog->WatchButton->State()) << "the offer stands again";
    // The video becomes unavailable: the watch button follows it again.
    ads->ready = false;
    // The button follows the library's readiness from frame to frame, so one step is enough to see
    // it go off.
    run.Stepper().Step();
    EXPECT_FALSE(dialog->WatchButton->State());

    // With no video running, the back key answers like the take button: it pays the single amount
    // and records that no video was used.
    PressBack();
    EXPECT_EQ(LastEnterRecord().value("re", -1), static_cast<int>(VideoResult::None));
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), before + earned);
}

TEST_F(IdleRewardScreenTest, AVideoThatEndsAfterTheSceneIsGoneTouchesNothing) {
    IdleRewardScreen* dialog = ComeBack(Player::Ordinary);
    ASSERT_NE(dialog, nullptr);
    Tap(*dialog->WatchButton.Get());
    // Makes sure the library really holds a running video; otherwise the late Finish below would
    // test nothing.
    ASSERT_TRUE(ads->running != nullptr);
    Lifecycle::Instance()->SwitchToClearScene();
    // Waits for the hub to disappear, at most one second. From here on `dialog` points to a
    // destroyed screen and must not be used.
    ASSERT_TRUE(run.Stepper().StepUntil([] { return TowerContext::Instance() == nullptr; }, 60));
    // The library still holds the callback of the dialog that is gone. Calling it must neither
    // reach into that dialog nor pay anything.
    ads->Finish(true);
    // Read from the database, which outlives the scene. The reward was never taken, so it must
    // still be pending.
    EXPECT_TRUE(Pending()) << "the leave is settled on the next return";
}

TEST_F(IdleRewardScreenTest, ItsConditionalPartsAreShownAndHiddenWithTheDialog) {
    IdleRewardScreen* dialog = ComeBack(Player::Ordinary);
    ASSERT_NE(dialog, nullptr);
    // Made as a child of the dialog's object, as a part of the dialog would be.
    engine::Object* part = run.Engine().GetWorld().CreateObject("Hint", &dialog->GetObject());
    ShowCounts counts;
    auto* hint = part->AddComponent<CountingSubUI>(counts);
    // Starts inactive, so that finding it active later proves that the dialog switched it on.
    part->SetActive(false);
    // Joins after the dialog was opened, so the first show is not counted and both counts start at
    // zero.
    dialog->subUIs.emplace_back(hint);

    // Another screen over it and away again: a hide and a show that are not the last or first.
    run.Hub()->ShowMap();
    run.Stepper().Step(3);
    ASSERT_NE(run.TopScreen<ScriptedMapScreen>(), nullptr);
    // The dialog is covered and not closed, yet its parts must be told to hide.
    EXPECT_EQ(counts.hides, 1);
    run.Menu()->PopScreen(run.TopScreen<ScriptedMapScreen>());
    run.Stepper().Step(3);
    // Uncovering the dialog gives the one show counted here.
    EXPECT_EQ(counts.shows, 1);
    EXPECT_TRUE(part->ActiveSelf()) << "its conditions hold";

    Tap(*dialog->TakeButton.Get());
    run.Stepper().Step(2);
    // One hide from the map that covered the dialog and one from closing it for good.
    EXPECT_EQ(counts.hides, 2);
}

TEST_F(IdleRewardScreenTest, ThePictureOfTheDoubledRewardShowsTheOldAmountAboveTheNewOne) {
    IdleRewardScreen* dialog = ComeBack(Player::Ordinary);
    ASSERT_NE(dialog, nullptr);
    Tap(*dialog->WatchButton.Get());
    ads->Finish(true);
    // A frame is needed before rendering, so that the labels have taken over the result of the
    // video.
    run.Stepper().Step();
    run.Render("idle_reward_doubled.png");

    const std::vector<std::string> texts = run.DrawnTexts();
    const double earned = dialog->config->credits;
    for (const std::string& expected : {NumberFormatUtil::DoubleToFormatedString(earned, false),
                                        NumberFormatUtil::DoubleToFormatedString(2 * earned, false), std::string("Collect")}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    }
    const engine::Rect oldBox = engine::RectTransform::Ensure(dialog->OldCredits->GetObject()).WorldRect();
    const engine::Rect newBox = engine::RectTransform::Ensure(dialog->NewCredits->GetObject()).WorldRect();
    // The y axis points down, so the old amount must end where the new one begins or above it. One
    // pixel of overlap is allowed for rounding.
    EXPECT_LT(oldBox.Bottom(), newBox.y + 1);
    // The doubled amount is drawn in the credits' yellow, the old one in muted grey-blue.
    auto yellow = [](engine::Color p) { return p.r > 200 && p.g > 170 && p.b < 120; };
    EXPECT_GT(run.CountPixels(newBox, yellow), 100);
    // The two colour tests cannot both hold for one pixel: yellow needs blue below 120, the muted
    // grey-blue needs it above 150. Zero yellow here shows that the old amount does not use the
    // highlight colour.
    EXPECT_EQ(run.CountPixels(oldBox, yellow), 0);
    // Red is bounded on both sides, from 121 to 189, so that neither the dark background nor white
    // text is taken for the muted colour.
    EXPECT_GT(run.CountPixels(oldBox, [](engine::Color p) { return p.b > 150 && p.r > 120 && p.r < 190; }), 20);
}

}  // namespace
