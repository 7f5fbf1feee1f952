// The tower scene as the app builds it hands the hub, the VIP logic and the rating prompt the
// real screens of the offers and dialogs.

#include <gtest/gtest.h>

#include "game/rating/rating_context.h"
#include "game/vip/vip_context.h"
#include "ui/menus/daily_vip_reward_popup.h"
#include "ui/menus/double_income_boost_screen.h"
#include "ui/menus/leave_game_screen.h"
#include "ui/menus/rating_screens.h"
#include "ui/tower/game_run_fixture.h"

namespace {

// A dynamic_cast of null is null, so an empty handle fails the check just as a screen of another
// type does. A class derived from Screen passes.
template <class Screen>
bool Is(const engine::ComponentHandle<IScreen>& handle) {
    return dynamic_cast<Screen*>(handle.Get()) != nullptr;
}

// Nothing is registered by hand here: only starting the game and reaching the tower may fill the
// handles.
TEST(OfferWiring, EveryTemplateTheOffersDialogsAndPromptHoldIsTheRealScreen) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    TowerContext& hub = *run.Hub();
    EXPECT_TRUE(Is<LeaveGameScreen>(hub.leaveGameScreen));
    EXPECT_TRUE(Is<DoubleIncomeBoostScreen>(hub.doubleIncomeBoostScreen));
    EXPECT_TRUE(Is<DoubleIncomeBoostScreen_NoAds>(hub.doubleIncomeBoostVipScreen));
    EXPECT_TRUE(Is<DoubleIncomeBoostScreen_NoAds>(hub.doubleIncomeBoostNoAdsScreen));
    // The reward screen hangs on the offer itself, not on the hub, so the concrete type is needed
    // to reach it.
    auto* offer = dynamic_cast<DoubleIncomeBoostScreen*>(hub.doubleIncomeBoostScreen.Get());
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Is<DoubleIncomeExtendedScreen>(offer->rewardScreen));

    ASSERT_NE(RatingContext::Instance(), nullptr);
    EXPECT_TRUE(Is<RatingInteractiveScreen>(RatingContext::Instance()->ratingInteractiveScreen));
    EXPECT_TRUE(Is<RatingFeedbackScreen>(RatingContext::Instance()->ratingFeedbackScreen));
    EXPECT_FALSE(RatingContext::Instance()->settings.email.empty());
    // Code asking through the interface must reach the same object as code asking for the context.
    EXPECT_EQ(IRatingCheck::Instance(), RatingContext::Instance());

    ASSERT_NE(VipContext::Instance(), nullptr);
    EXPECT_TRUE(Is<DailyVipRewardPopup>(VipContext::Instance()->dailyRewardPopup));
    // The daily button is no screen; it is checked by asking the registry whether it holds such a
    // template.
    EXPECT_TRUE(run.Engine().Templates().Has(VipContext::Instance()->dailyRewardButton));
}

}  // namespace
