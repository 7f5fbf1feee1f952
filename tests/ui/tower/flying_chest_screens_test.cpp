// The flying chest's screens: the offer's watch button for an owner of the no-ads boost, and the
// reward screen, whose every way of closing takes the reward, once.

#include "ui/tower/flying_chest_screens.h"

#include <gtest/gtest.h>

#include "engine/core/template_registry.h"
#include "game/ads/rewarded_ads_manager.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/platform_services.h"
#include "game_run_fixture.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/transaction_db_manager.h"
#include "support/test_ad_libraries.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/number_format_util.h"

namespace {

// Stands in for the shop with one product that grants the NoAds boost. GetConfigById hands out a
// pointer into this object, so the shop must outlive its time as the registered instance.
class NoAdsShop final : public IPremiumShopContext {
public:
    NoAdsShop() {
        product.productId = "no_ads";
        product.premiumBoosts.data = {{PremiumBoostTypes::NoAds, 0}};
    }
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override { return id == "no_ads" ? &product : nullptr; }

    PremiumPurchaseConfig product;
};

class FlyingChestOfferScreenTest : public ::testing::Test {
protected:
    // The ad library is registered after the reset, on the manager the game will then use, and the
    // shop is in place before the game starts.
    void SetUp() override {
        RewardedAdsManager::ResetInstance();
        RewardedAdsManager::Instance().RegisterAdLibrary(ads);
        IPremiumShopContext::SetInstance(&shop);
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
    }
    // The shop is a member of the fixture, so its pointer is withdrawn here, before the member is
    // destroyed. The boost and ad managers are reached through Instance() and would carry this
    // test's state into the next one.
    void TearDown() override {
        IPremiumShopContext::SetInstance(nullptr);
        PremiumBoostManager::Instance().Reset();
        RewardedAdsManager::ResetInstance();
    }

    // Members are destroyed in reverse order: the game run goes first, while the shop and the ad
    // library still exist. The shared pointer lets the test switch readiness and count shows after
    // handing the library over.
    std::shared_ptr<HeldAdLibrary> ads = std::make_shared<HeldAdLibrary>();
    NoAdsShop shop;
    GameRun run;
};

// A no-ads owner takes the chest without a video, yet the watch button still waits for a video
// to be ready, as it does for everyone.
TEST_F(FlyingChestOfferScreenTest, ANoAdsOwnersWatchButtonWaitsForAVideoAndThenAnswersNoAdsWithoutOne) {
    TransactionDBManager::Instance().Inventory().premiumPurchases.AddNonConsumable(std::string("no_ads"), std::string("t-no-ads"),
                                                                                  GameRun::Start);
    // Reset after the purchase is added, so that the boost is worked out from the inventory as it
    // now stands.
    PremiumBoostManager::Instance().Reset();
    ASSERT_TRUE(PremiumBoostManager::Instance().HasBoost(PremiumBoostTypes::NoAds));

    engine::Object* asset = run.Engine().Templates().Asset(FlyingChestScreens::CreditsOffer);
    ASSERT_NE(asset, nullptr);
    IScreen* shown = asset->GetComponent<IScreen>();
    std::vector<VideoResult> answers;
    auto config = std::make_shared<FlyingChestOpenScreen::Config>();
    config->amount = 1500;
    // Closing is the callback's job: it pops the same component that was pushed. Without that pop
    // the last expectation, that no offer is on top, would fail.
    config->ClosedCallback = [&answers, this, shown](VideoResult result) {
        answers.push_back(result);
        run.Menu()->PopScreen(shown);
    };
    ads->ready = false;
    run.Menu()->PushScreen(shown, config);
    run.Stepper().Step(2);
    FlyingChestOpenScreen* screen = run.TopScreen<FlyingChestOpenScreen>();
    ASSERT_NE(screen, nullptr);
    // Held as a handle, since the click below makes the screen close.
    const engine::ComponentHandle<StatefulButton> watch = screen->watchButton;
    EXPECT_FALSE(watch.Get()->State()) << "no video is ready";

    // The offer is already open, so the button has to notice the video within one frame.
    ads->ready = true;
    run.Stepper().Step();
    ASSERT_TRUE(watch.Get()->State());
    watch.Get()->InjectClick();
    run.Stepper().Step(2);
    // Comparing the whole list also catches a second answer.
    EXPECT_EQ(answers, std::vector<VideoResult>{VideoResult::NoAds});
    EXPECT_EQ(ads->shows, 0) << "no video is played for the owner";
    EXPECT_EQ(run.TopScreen<FlyingChestOpenScreen>(), nullptr);
}

TEST(FlyingChestRewardScreen, TakeCloseBesideAndBackEachTakeTheRewardOnce) {
    GameRun run;
    run.StartGame();
    ASSERT_TRUE(run.StepUntilTower("Tower_01"));
    run.Stepper().Step();
    engine::Object* asset = run.Engine().Templates().Asset(FlyingChestScreens::CreditsWatched);
    ASSERT_NE(asset, nullptr);
    IScreen* shown = asset->GetComponent<IScreen>();

    enum class Way { Take, Close, Beside, Back };
    for (const Way way : {Way::Take, Way::Close, Way::Beside, Way::Back}) {
        // The trace shows the position in the enumeration, so 2 in a failure means Beside.
        SCOPED_TRACE(static_cast<int>(way));
        // The callback holds this counter by reference, so the screen must be gone before the
        // round ends; the last expectation of the loop checks that.
        int taken = 0;
        auto config = std::make_shared<FlyingChestWatchedScreen::Config>();
        config->amount = 1500;
        config->ClosedCallback = [&taken, &run, shown] {
            ++taken;
            run.Menu()->PopScreen(shown);
        };
        run.Menu()->PushScreen(shown, config);
        run.Stepper().Step(2);
        FlyingChestWatchedScreen* screen = run.TopScreen<FlyingChestWatchedScreen>();
        ASSERT_NE(screen, nullptr);
        // The amount is looked for within the label, which may hold other text, and goes through
        // the same formatter, so the test doesn't fix the number's format.
        EXPECT_NE(screen->amountText.Get()->Shown().find(NumberFormatUtil::DoubleToFormatedString(1500, false)), std::string::npos) << screen->amountText.Get()->Shown();
        // Handles are copied before the answer because the screen may be gone afterwards; the
        // repeated click below checks for null first.
        const engine::ComponentHandle<StatefulButton> take = screen->takeButton, close = screen->closeButton;
        const engine::ComponentHandle<SimpleButton> beside = screen->clickCatcher;
        switch (way) {
            case Way::Take: take.Get()->InjectClick(); break;
            case Way::Close: close.Get()->InjectClick(); break;
            case Way::Beside: beside.Get()->InjectClick(); break;
            case Way::Back: BackButtonStack::Instance().Notify(); break;
        }
        // A second answer in the same frame takes nothing more.
        if (StatefulButton* again = take.Get()) again->InjectClick();
        run.Stepper().Step(2);
        EXPECT_EQ(taken, 1);
        EXPECT_EQ(run.TopScreen<FlyingChestWatchedScreen>(), nullptr);
    }
}

}  // namespace
