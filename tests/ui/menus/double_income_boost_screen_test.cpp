// The double-income offer in the running tower scene, with D = 1 h per video and a cap M of 4 h:
// what each watched video adds from each starting point, what the confirmation shows, a refused
// record, a cap of zero, the looks without a video and the offer's picture.

#include "ui/menus/double_income_boost_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/template_registry.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/boosts/global_boost_manager.h"
#include "game/economy/time_manager.h"
#include "statedb/transaction_db_manager.h"
#include "support/test_ad_libraries.h"
#include "transactions/records/global_boost_records.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/fx_layer_manager.h"
#include "foundation/poolable.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/tower_interface_ids.h"
#include "ui/tower/game_run_fixture.h"

namespace {

using engine::TimeSpan;

// Takes fractions, so 3.5 becomes 12600 seconds, or 3 h 30 min.
constexpr TimeSpan Hours(double hours) { return TimeSpan::FromSeconds(hours * 3600); }

// Starts the tower with an ad library whose video ends when the test says so, and opens offers
// against the fixture's own balancing, so the numbers do not depend on the shipped tower data.
class DoubleIncomeOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is process-wide. Resetting it first drops libraries registered by an earlier
        // test, and the held one is registered before the game starts.
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
        // A copy: changing the two spans below leaves the hub's tower as it is. Screens opened
        // through Open read this copy by pointer, so a test may alter it before opening.
        balancing = *run.Hub()->CurrentTower();
        balancing.doubleIncome = ZVTimeSpan{.hours = 1};
        balancing.doubleIncomeMax = ZVTimeSpan{.hours = 4};
    }
    void TearDown() override { RewardedAdsManager::ResetInstance(); }

    // A boost of `remaining` from now, or one that ended an hour ago.
    void StoreBoost(TimeSpan remaining, bool expired = false) {
        // For an expired entry the start lies two hours back and the length is one hour, so it
        // ended an hour ago; the value of remaining is not used then. Otherwise the boost starts
        // now and lasts for remaining.
        const engine::DateTime now = TimeManager::UtcNow();
        AddGlobalBoostTransaction add(GlobalBoostTypes::Boost_x2_Ad, expired ? now - Hours(2) : now, expired ? Hours(1) : remaining,
                                      true);
        ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(add));
    }
    const TowersBoostsEntry* Stored() const {
        return TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(GlobalBoostTypes::Boost_x2_Ad);
    }
    // No stored boost gives nullopt, which is different from a boost that has run out: that one
    // gives a zero or negative span.
    std::optional<TimeSpan> Remaining() const {
        const TowersBoostsEntry* boost = Stored();
        if (boost == nullptr) return std::nullopt;
        return boost->EndTime() - TimeManager::UtcNow();
    }

    // Pushes the screen found on the named template with a config built here, then runs two
    // frames. The answer is null if the template has no screen, or if the screen on top afterwards
    // is not of the type asked for.
    template <class Screen>
    Screen* Open(const char* templateName) {
        engine::Object* asset = run.Engine().Templates().Asset(templateName);
        IScreen* shown = asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
        if (shown == nullptr) return nullptr;
        auto config = std::make_shared<DoubleIncomeBoostScreenConfig>();
        config->balancing = &balancing;
        // Closing is the caller's job: the screen reports through this callback, which counts the
        // answer and pops the screen. The count lets a test see whether two taps were answered
        // twice.
        config->ClosedCallback = [this, shown] {
            ++closed;
            run.Menu()->PopScreen(shown);
        };
        run.Menu()->PushScreen(shown, config);
        run.Stepper().Step(2);
        return run.TopScreen<Screen>();
    }

    // Watches one video to the end; answers the confirmation it pushed, or null.
    DoubleIncomeExtendedScreen* Watch(DoubleIncomeBoostScreen& offer) {
        // The tap starts the video, which stays open until Finish. Finish(true) reports it as
        // watched, and the frames after it let the confirmation reach the top. A null answer is a
        // valid outcome when the record was refused.
        offer.WatchButton.Get()->InjectClick();
        EXPECT_TRUE(offer.IsWatchingAd());
        ads->Finish(true);
        run.Stepper().Step(2);
        return run.TopScreen<DoubleIncomeExtendedScreen>();
    }

    bool Shown(const engine::ComponentHandle<LocalizableText>& text) { return text.Get()->GetObject().ActiveInHierarchy(); }

    // Shared with the ads manager, so the test can end the very video the offer started.
    std::shared_ptr<HeldAdLibrary> ads = std::make_shared<HeldAdLibrary>();
    GameRun run;
    TowerBalancing balancing;
    int closed = 0;
};

// With D = 1 h and M = 4 h a video adds the smaller of D and M less the remaining time, and not
// less than zero. From 3.5 h that is 30 min; from 4 h it is nothing. From 5 h the end moves back
// to 4 h, yet the confirmation shows +00s and not a negative time.
TEST_F(DoubleIncomeOfferTest, EachVideoAddsAnHourUpToTheCapAndTheConfirmationShowsWhatWasAdded) {
    const struct {
        const char* name;
        std::optional<TimeSpan> before;  // nullopt: no boost
        bool expired;
        const char* confirmation;
        TimeSpan after;
    } cases[] = {
        {"no boost", std::nullopt, false, "+01h 00m 00s", Hours(1)},
        {"an expired entry is replaced by one starting now", Hours(1), true, "+01h 00m 00s", Hours(1)},
        {"3 h 30 min left: only 30 min fit", Hours(3.5), false, "+30m 00s", Hours(4)},
        {"at the cap: nothing", Hours(4), false, "+00s", Hours(4)},
        {"beyond a lowered cap: shortened to it", Hours(5), false, "+00s", Hours(4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one running game, so the boost left by the case before has to go first;
        // otherwise the "no boost" row would start with one.
        if (Stored() != nullptr) {
            RemoveGlobalBoostTransaction remove(GlobalBoostTypes::Boost_x2_Ad);
            ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(remove));
        }
        if (c.before) StoreBoost(*c.before, c.expired);
        DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
        ASSERT_NE(offer, nullptr);
        if (c.expired) {
            EXPECT_EQ(Stored(), nullptr) << "the first frame removes what ended";
        }
        // The first-video text belongs to a start without a running boost, and an entry that has
        // ended counts as none.
        EXPECT_EQ(Shown(offer->FirstText), !c.before || c.expired);

        DoubleIncomeExtendedScreen* confirmation = Watch(*offer);
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(confirmation->timer.Get()->Shown(), c.confirmation);
        ASSERT_TRUE(Remaining());
        // Extensions move the end by whole seconds, and a few frames passed meanwhile.
        EXPECT_NEAR(Remaining()->TotalSeconds(), c.after.TotalSeconds(), 2.0);
        // One in every row, although the game is the same: the count starts over with each opened
        // offer. It also rises at the cap, where the video adds no time.
        EXPECT_EQ(offer->AdsCounter(), 1);
        EXPECT_FLOAT_EQ(GlobalBoostManager::Instance().CreditsBoost.BoostFactor(), 2.0f) << "the income doubles at once";

        confirmation->ClaimButton.Get()->InjectClick();
        run.Stepper().Step(2);
        // Compares the pointer, so a second offer pushed in place of the first would fail.
        EXPECT_EQ(run.TopScreen<DoubleIncomeBoostScreen>(), offer) << "the confirmation pops back to the offer";
        // The back key closes the offer, which leaves the menu layer free for the next row.
        BackButtonStack::Instance().Notify();
        run.Stepper().Step(2);
        EXPECT_EQ(run.TopScreen<DoubleIncomeBoostScreen>(), nullptr);
    }
}

TEST_F(DoubleIncomeOfferTest, TheTextsFollowWhatOneMoreVideoWouldAdd) {
    // 4 h less 3.5 h leaves room for 30 min, which is less than a full video, so the line with the
    // timer has to show instead of the full-video line.
    StoreBoost(Hours(3.5));
    DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(Shown(offer->FirstText));
    EXPECT_FALSE(Shown(offer->AdditionalText));
    ASSERT_TRUE(Shown(offer->AdditionalTimerText));
    EXPECT_NE(offer->AdditionalTimerText.Get()->Shown().find("30m 00s"), std::string::npos)
        << offer->AdditionalTimerText.Get()->Shown();
    // A few frames have passed since the boost was stored, so the timer already stands just below
    // 03:30:00 and the seconds are left open.
    EXPECT_NE(offer->Timer.Get()->Shown().find("03:29:"), std::string::npos) << offer->Timer.Get()->Shown();
    // 3.5 of 4 hours fills 0.875 of the bar; the tolerance covers the frames in between.
    EXPECT_NEAR(offer->ProgressBar.Get()->Progress(), 3.5 / 4, 0.01);
    run.Render("double_income_offer.png");
}

// A remaining time a fraction of a second past M - D no longer takes a full video.
TEST_F(DoubleIncomeOfferTest, TheFullVideoLineGivesWayToTheTimerOnceTheRemainingTimeIsPastTheCapLessOneVideo) {
    // The border is M - D = 3 h. One second below it a full hour still fits; a fraction of a
    // second above it no longer does, even though whole seconds would look the same.
    const struct {
        const char* name;
        TimeSpan remaining;
        bool fullVideoFits;
    } cases[] = {
        {"a second short of 3 h", Hours(3) - TimeSpan::FromSeconds(1), true},
        {"less than a second past 3 h", Hours(3) + TimeSpan::FromSeconds(1.2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (Stored() != nullptr) {
            RemoveGlobalBoostTransaction remove(GlobalBoostTypes::Boost_x2_Ad);
            ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(remove));
        }
        StoreBoost(c.remaining);
        DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
        ASSERT_NE(offer, nullptr);
        // The frames of the push took some time off; the point of each case must still hold.
        const double left = Remaining()->TotalSeconds() - Hours(3).TotalSeconds();
        // The second row starts 1.2 s past the border and holds if between 0.2 s and 1.2 s have
        // gone by since. Outside that window the row would test something else, so it stops here
        // with the measured value.
        ASSERT_TRUE(c.fullVideoFits ? left <= 0 : left > 0 && left < 1) << left;
        EXPECT_EQ(Shown(offer->AdditionalText), c.fullVideoFits);
        EXPECT_EQ(Shown(offer->AdditionalTimerText), !c.fullVideoFits);
        // Closes this row's offer; the next one must open on an empty layer.
        BackButtonStack::Instance().Notify();
        run.Stepper().Step(2);
        ASSERT_EQ(run.TopScreen<DoubleIncomeBoostScreen>(), nullptr);
    }
}

TEST_F(DoubleIncomeOfferTest, ClosingPlaysTheBoostAnimationOnceAfterAnyVideoAndNeverWithout) {
    FXLayerManager* fx = FXLayerManager::Instance();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->boostAnimation, nullptr);
    const std::string effect = fx->boostAnimation->GetObject().TemplateName();
    // Counts active children of the effect layer made from the boost template. Inactive ones are
    // left out, so a finished effect that stays in the layer as a disabled object does not count.
    const auto playing = [fx, &effect] {
        return std::count_if(fx->GetObject().Children().begin(), fx->GetObject().Children().end(), [&effect](engine::Object* child) {
            return child->ActiveSelf() && child->TemplateName() == effect;
        });
    };
    // Two videos rather than one, to show that the animation plays once per closing and not once
    // per video.
    for (const int videos : {0, 2}) {
        SCOPED_TRACE(videos);
        DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
        ASSERT_NE(offer, nullptr);
        for (int i = 0; i < videos; ++i) {
            DoubleIncomeExtendedScreen* confirmation = Watch(*offer);
            ASSERT_NE(confirmation, nullptr);
            confirmation->ClaimButton.Get()->InjectClick();
            run.Stepper().Step(2);
        }
        EXPECT_EQ(playing(), 0) << "nothing plays while the offer is open";
        offer->CloseButton.Get()->InjectClick();
        run.Stepper().Step();
        EXPECT_EQ(run.TopScreen<DoubleIncomeBoostScreen>(), nullptr);
        EXPECT_EQ(playing(), videos > 0 ? 1 : 0);
        // Runs on for 600 frames so that an effect from this round is not counted in the next.
        run.Stepper().Step(600);
    }
}

TEST_F(DoubleIncomeOfferTest, ARefusedRecordCountsNoVideoAndConfirmsNothing) {
    DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
    ASSERT_NE(offer, nullptr);
    // From here on records are refused. It begins after the offer is open, so that the refusal
    // meets the record of the video and not the opening.
    TransactionDBManager::Instance().BeginServerRecovery();
    // The video itself is watched to its end; what fails is storing the boost, and without a
    // stored boost there must be no confirmation.
    EXPECT_EQ(Watch(*offer), nullptr);
    EXPECT_EQ(offer->AdsCounter(), 0);
    EXPECT_FALSE(offer->IsWatchingAd());
    EXPECT_EQ(run.TopScreen<DoubleIncomeBoostScreen>(), offer);
}

TEST_F(DoubleIncomeOfferTest, AVideoNotWatchedAddsNothingAndTheOfferStaysOpen) {
    DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
    ASSERT_NE(offer, nullptr);
    // Taps by hand instead of using Watch, because the state during the video is checked and the
    // video then ends unwatched.
    offer->WatchButton.Get()->InjectClick();
    run.Stepper().Step();
    EXPECT_FALSE(offer->WatchButton.Get()->State()) << "no second video while one runs";
    ads->Finish(false);
    run.Stepper().Step(2);
    EXPECT_EQ(Stored(), nullptr);
    EXPECT_EQ(offer->AdsCounter(), 0);
    EXPECT_EQ(run.TopScreen<DoubleIncomeBoostScreen>(), offer);

    // With no video ready, the button is disabled and the two looks swap in the next frame, while
    // the offer is already open.
    ads->ready = false;
    run.Stepper().Step();
    EXPECT_FALSE(offer->WatchButton.Get()->State());
    EXPECT_FALSE(offer->AdAvailable.Get()->ActiveInHierarchy());
    EXPECT_TRUE(offer->AdUnavailable.Get()->ActiveInHierarchy());
}

TEST_F(DoubleIncomeOfferTest, ACapOfZeroLeavesTheBarEmptyWithoutABoostAndFullWithOne) {
    // Remaining time divided by a cap of zero has no usable value, so the two ends are fixed: no
    // boost gives 0, a running one gives 1. The cap is set before the offer opens.
    balancing.doubleIncomeMax = ZVTimeSpan{};
    DoubleIncomeBoostScreen* offer = Open<DoubleIncomeBoostScreen>(DoubleIncomeBoostScreens::Offer);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ProgressBar.Get()->Progress(), 0.0f);
    // The boost arrives while the offer is open; one frame is enough for the bar to follow.
    StoreBoost(Hours(1));
    run.Stepper().Step();
    EXPECT_EQ(offer->ProgressBar.Get()->Progress(), 1.0f);
}

TEST_F(DoubleIncomeOfferTest, TheLooksWithoutAVideoAnswerOnceAndWriteNothing) {
    for (const char* look : {DoubleIncomeBoostScreens::Vip, DoubleIncomeBoostScreens::NoAds}) {
        SCOPED_TRACE(look);
        // The counter belongs to the fixture and would otherwise carry the first look's answer
        // into the second.
        closed = 0;
        DoubleIncomeBoostScreen_NoAds* screen = Open<DoubleIncomeBoostScreen_NoAds>(look);
        ASSERT_NE(screen, nullptr);
        // The first tap closes the screen and may destroy its parts. The handles are taken
        // beforehand, and the catcher is looked up again before it is tapped.
        const engine::ComponentHandle<StatefulButton> close = screen->CloseButton;
        const engine::ComponentHandle<SimpleButton> catcher = screen->ClickCatcher;
        close.Get()->InjectClick();
        if (SimpleButton* outside = catcher.Get()) outside->InjectClick();
        run.Stepper().Step(2);
        // Close button and outside tap in the same frame give one answer. Two answers would pop
        // twice.
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(Stored(), nullptr);
        EXPECT_EQ(run.TopScreen<DoubleIncomeBoostScreen_NoAds>(), nullptr);
    }
}

}  // namespace

namespace {

// Goes through the HUD button as a player does, so neither the fixture's balancing nor its closing
// callback takes part.
TEST_F(DoubleIncomeOfferTest, TheBoostButtonOpensTheOfferOfTheCurrentTower) {
    const std::vector<IButton*> buttons = UIManager::Instance().GetButtons(TowerInterfaceIds::HudBoost);
    ASSERT_EQ(buttons.size(), 1u);
    buttons.front()->InjectClick();
    run.Stepper().Step(3);
    DoubleIncomeBoostScreen* offer = run.TopScreen<DoubleIncomeBoostScreen>();
    ASSERT_NE(offer, nullptr);
    run.Stepper().Step();
    // No boost is stored, so the timer stands at zero; the extra frame before this lets the offer
    // refresh its text.
    EXPECT_EQ(offer->Timer.Get()->Shown(), "Time left: 00:00");
}

}  // namespace
