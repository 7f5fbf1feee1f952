// The daily VIP reward in the running tower scene: the collect icon while SpaceCash is deposited,
// its popup showing the total of every product, and taking it collects each deposit once.

#include "ui/menus/daily_vip_reward_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/economy/time_manager.h"
#include "game/vip/vip_context.h"
#include "statedb/partitions/premium_purchase_config.h"
#include "statedb/transaction_db_manager.h"
#include "transactions/records/level_and_vip_records.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_manager.h"
#include "ui/tower/game_run_fixture.h"

namespace {

// Two VIP subscriptions.
class TwoSubscriptionShop final : public IPremiumShopContext {
public:
    // The amounts differ so that a sum of 30 can come only from both products taken once: 10 twice
    // gives 20, and 20 twice gives 40.
    TwoSubscriptionShop() {
        weekly.productId = "vip_weekly";
        weekly.dailySpaceCash = 10;
        monthly.productId = "vip_monthly";
        monthly.dailySpaceCash = 20;
    }
    // Hands out pointers into this object, so the shop has to outlive whoever keeps one. An
    // unknown id answers null.
    const PremiumPurchaseConfig* GetConfigById(std::string_view id) const override {
        if (id == weekly.productId) return &weekly;
        if (id == monthly.productId) return &monthly;
        return nullptr;
    }
    std::vector<const PremiumPurchaseConfig*> Subscriptions() const override { return {&weekly, &monthly}; }

    PremiumPurchaseConfig weekly;
    PremiumPurchaseConfig monthly;
};

// Runs a real game with the two-product shop installed process-wide. The shop is declared before
// the run, so it is still alive while the run is destroyed.
class DailyVipRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shop goes in before the game starts, so that whatever looks it up during the start
        // already finds it.
        IPremiumShopContext::SetInstance(&shop);
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
        ASSERT_NE(VipContext::Instance(), nullptr);
    }
    void TearDown() override { IPremiumShopContext::SetInstance(nullptr); }

    // A refused record fails the test, but the fatal assertion leaves just this helper; the test
    // body carries on after it.
    void Deposit(const std::string& productId, std::int32_t cash) {
        DepositDailyVipRewardTransaction record(productId, TimeManager::UtcNow(), cash);
        ASSERT_TRUE(TransactionDBManager::Instance().ApplyTransaction(record));
    }
    // Counts withdrawals by class name in the journal, which shows repeated collecting even when
    // the balance is already zero.
    long Withdrawals() const {
        const std::vector<std::string> classes = run.JournalClasses();
        return std::count(classes.begin(), classes.end(), "WithdrawDailyVipRewardTransaction");
    }
    bool IconShown() const { return UIManager::Instance().IsVisible("hud_vip_collect"); }

    TwoSubscriptionShop shop;
    GameRun run;
};

TEST_F(DailyVipRewardTest, TheIconCollectsEveryProductsDepositOnceThroughItsPopup) {
    VipContext& vip = *VipContext::Instance();
    vip.pushDailyRewardButton();
    EXPECT_EQ(vip.ActiveDailyRewardButton(), nullptr) << "nothing deposited: no icon";

    Deposit("vip_weekly", 10);
    Deposit("vip_monthly", 20);
    vip.pushDailyRewardButton();
    vip.pushDailyRewardButton();
    run.Stepper().Step(2);
    ASSERT_NE(vip.ActiveDailyRewardButton(), nullptr);
    EXPECT_TRUE(IconShown());
    EXPECT_EQ(UIManager::Instance().GetButtons("hud_vip_collect").size(), 1u) << "one icon however often it is asked";

    // The popup hears no back key of its own: the key reaches what lies below it.
    const std::size_t callbacks = BackButtonStack::Instance().ScreenCallbackCount();
    // The tap can destroy the button, so handles are kept here and looked up again for a later
    // tap.
    const engine::ComponentHandle<StatefulButton> icon(vip.ActiveDailyRewardButton());
    icon.Get()->InjectClick();
    icon.Get()->InjectClick();
    run.Stepper().Step(2);
    DailyVipRewardPopup* popup = run.TopScreen<DailyVipRewardPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(run.Menu()->ScreenCount(), 1u) << "a second tap opens no second popup";
    // 10 weekly plus 20 monthly: the popup has to name the sum, not one product's share.
    EXPECT_NE(popup->amountText.Get()->Shown().find("30"), std::string::npos) << popup->amountText.Get()->Shown();
    EXPECT_TRUE(popup->animationComp.Get() == nullptr && popup->fadeInAnim.empty() && popup->fadeOutAnim.empty());
    EXPECT_EQ(BackButtonStack::Instance().ScreenCallbackCount(), callbacks);
    run.Render("vip_daily_reward.png");

    // Opening the popup must not withdraw anything; the deposit is still whole until the take
    // button is tapped.
    const double weeklyDeposit = TransactionDBManager::Instance().Inventory().currencies.GetDepositAmount("vip_weekly");
    EXPECT_EQ(weeklyDeposit, 10);
    const engine::ComponentHandle<StatefulButton> take = popup->takeButton;
    take.Get()->InjectClick();
    // The first tap may already have removed the button. If it is still there, a second tap in the
    // same frame must not collect again.
    if (StatefulButton* again = take.Get()) again->InjectClick();
    run.Stepper().Step(2);
    EXPECT_EQ(BackButtonStack::Instance().ScreenCallbackCount(), callbacks);
    EXPECT_EQ(run.TopScreen<DailyVipRewardPopup>(), nullptr);
    // One withdrawal for each of the two products. A second tap that counted would raise this
    // number.
    EXPECT_EQ(Withdrawals(), 2);
    EXPECT_EQ(TransactionDBManager::Instance().Inventory().currencies.GetTotalDepositAmount(), 0);
    EXPECT_EQ(vip.ActiveDailyRewardButton(), nullptr);
    EXPECT_FALSE(IconShown());
}

}  // namespace
