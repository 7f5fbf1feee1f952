// The HUD's boost indicators: the totals of permanent and timed boosts as texts, the ad and item
// countdowns with the VIP and no-ads texts in place of the ad countdown, and the active-boosts
// list dropping an ended boost in the frame its entry sees the end.

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_loader.h"
#include "game/conditions/vip_status.h"
#include "shop/active_boosts_ui.h"
#include "shop/premium_boost_ui.h"
#include "shop/shop_test_support.h"
#include "shop/tower_boost_ui.h"

namespace {

using shop_test::FindAll;

TEST(PremiumBoostTexts, CombineThePermanentAmountWithTheRunningBoostOfItsEffect) {
    struct Case {
        PremiumBoostTypes type;
        float premium;
        float timed;
        const char* shown;
    };
    // Income boosts are factors and multiply: 1.5 times 2 gives x3. A zero means no boost and not
    // a factor of zero, so 0 with 5 gives x5 and two zeros give x1. Ship speed values are negative
    // fractions that add up: -0.1 and -0.2 give -30%.
    const Case cases[] = {
        {PremiumBoostTypes::OnlineIncome, 1.5f, 2, "x3"},     // both multiply
        {PremiumBoostTypes::OnlineIncome, 0, 0, "x1"},        // nothing at all
        {PremiumBoostTypes::OnlineIncome, 1.2f, 1, "x1.2"},   // a factor of 1 adds nothing
        {PremiumBoostTypes::OnlineIncome, 0, 5, "x5"},        // the timed boost alone
        {PremiumBoostTypes::OfflineIncome, 1.25f, 0, "x1.2"}, // a half rounds to the even tenth
        {PremiumBoostTypes::OfflineIncome, 1.75f, 0, "x1.8"},
        {PremiumBoostTypes::ShipSpeed, 0, -0.2f, "-20%"},
        {PremiumBoostTypes::ShipSpeed, -0.1f, -0.2f, "-30%"},  // both shorten the flight
        {PremiumBoostTypes::ShipSpeed, -0.1f, 0, "-10%"},
    };
    for (const Case& c : cases) {
        const float value = PremiumBoostUI::CombinedValue(c.type, c.premium, c.timed);
        EXPECT_EQ(PremiumBoostUI::FormatValue(c.type, value), std::optional<std::string>(c.shown))
            << "type " << static_cast<int>(c.type) << ", premium " << c.premium << ", timed " << c.timed;
    }
    EXPECT_EQ(PremiumBoostUI::FormatValue(PremiumBoostTypes::NoAds, 1), std::nullopt) << "other kinds leave the label as built";
}

// Reports membership unconditionally. Tests install it with IVipStatus::SetInstance, and the
// fixture's TearDown takes it out again.
class MemberVip final : public IVipStatus {
public:
    bool GetVipMemberStatus() const override { return true; }
};

class HudBoostIndicatorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        run.StartGame();
        ASSERT_TRUE(run.StepUntilTower("Tower_01"));
        run.Stepper().Step();
        // The conditional yields the member itself, so the assignment fills whichever pointer fits
        // the indicator's itemBoosts flag. If several indicators matched, the last one found would
        // stay.
        for (TowerBoostUI* indicator : FindAll<TowerBoostUI>(run.Engine().GetWorld())) {
            (indicator->itemBoosts ? itemIndicator : adIndicator) = indicator;
        }
        // A total of a type other than ShipSpeed is taken as the income total.
        for (PremiumBoostUI* total : FindAll<PremiumBoostUI>(run.Engine().GetWorld())) {
            (total->type == PremiumBoostTypes::ShipSpeed ? speedTotal : incomeTotal) = total;
        }
        ASSERT_NE(adIndicator, nullptr);
        ASSERT_NE(itemIndicator, nullptr);
        ASSERT_NE(incomeTotal, nullptr);
        ASSERT_NE(speedTotal, nullptr);
    }
    void TearDown() override {
        // The stub is a member of the fixture, so the global pointer must not outlive it. Tests
        // that did not install it leave the current instance alone.
        if (IVipStatus::Instance() == &vip) IVipStatus::SetInstance(previousVip);
    }

    // Starts the boost at the stepper's own time, so that its end is reached by stepping and not
    // by real time passing. The two frames let the indicators pick it up before the test looks.
    void StartBoost(GlobalBoostTypes type, std::int64_t minutes) {
        TransactionDBManager::Instance().Towers().GlobalBoosts().AddBoost(type, run.Stepper().UtcNow(),
                                                                        engine::TimeSpan{minutes * engine::TicksPerMinute});
        run.Stepper().Step(2);
    }
    // An empty handle counts as inactive, so a false result doesn't prove that the object exists.
    // An object under an inactive parent counts as inactive too.
    static bool Active(const engine::ObjectHandle& handle) { return handle.Get() != nullptr && handle.Get()->ActiveInHierarchy(); }
    static bool TimerShown(const TowerBoostUI& indicator) { return indicator.Timer->GetObject().ActiveInHierarchy(); }

    GameRun run;
    MemberVip vip;
    // Read when the fixture is built, before a test can swap the instance, so TearDown has the
    // right one to put back.
    IVipStatus* previousVip = IVipStatus::Instance();
    TowerBoostUI* adIndicator = nullptr;
    TowerBoostUI* itemIndicator = nullptr;
    PremiumBoostUI* incomeTotal = nullptr;
    PremiumBoostUI* speedTotal = nullptr;
};

TEST_F(HudBoostIndicatorsTest, WithoutABoostBothIndicatorsShineAndShowNoTimer) {
    for (const TowerBoostUI* indicator : {adIndicator, itemIndicator}) {
        // NotActiveUI is optional: an indicator without that object passes, while one that has it
        // must show it.
        EXPECT_TRUE(Active(indicator->NotActiveUI) || indicator->NotActiveUI.Get() == nullptr);
        EXPECT_TRUE(Active(indicator->ShineUI));
        EXPECT_FALSE(Active(indicator->ActiveUI));
        EXPECT_FALSE(TimerShown(*indicator));
    }
    EXPECT_EQ(incomeTotal->text->text, "x1");
}

TEST_F(HudBoostIndicatorsTest, AnAdBoostCountsDownOnTheBoostButtonAndTheItemIndicatorStaysIdle) {
    StartBoost(GlobalBoostTypes::Boost_x2_Ad, 30);
    EXPECT_TRUE(Active(adIndicator->ActiveUI));
    EXPECT_FALSE(Active(adIndicator->ShineUI));
    ASSERT_TRUE(TimerShown(*adIndicator));
    const std::string shown = adIndicator->Timer->text;
    EXPECT_FALSE(shown.empty());
    EXPECT_NE(shown, "VIP");
    EXPECT_FALSE(TimerShown(*itemIndicator));
    EXPECT_EQ(incomeTotal->text->text, "x2");

    // At sixty frames a second 61 frames are just over one second, enough for a countdown in
    // seconds to change its text.
    run.Stepper().Step(61);
    EXPECT_NE(adIndicator->Timer->text, shown) << "the countdown moves on";
}

TEST_F(HudBoostIndicatorsTest, AVipMemberSeesVipAndANoAdsOwnerNoAdsInPlaceOfTheAdCountdown) {
    shop_test::PermanentProducts products;
    products.Add("no_ads", PremiumBoostTypes::NoAds, 0);
    // The ad boost is already running when the product becomes owned, so the text really takes the
    // place of a countdown.
    StartBoost(GlobalBoostTypes::Boost_x2_Ad, 30);
    products.OwnProduct("no_ads");
    run.Stepper().Step();
    EXPECT_EQ(adIndicator->Timer->text, "No-Ads");

    // The no-ads product stays owned here, so both conditions hold at once and the text shows
    // which one wins.
    IVipStatus::SetInstance(&vip);
    run.Stepper().Step();
    EXPECT_EQ(adIndicator->Timer->text, "VIP") << "VIP goes before no-ads";
}

TEST_F(HudBoostIndicatorsTest, AnItemBoostCountsDownOnTheInventoryButtonEvenForAVipMember) {
    // Membership is set before the boost starts, so the item countdown is checked for a VIP from
    // its first frame.
    IVipStatus::SetInstance(&vip);
    StartBoost(GlobalBoostTypes::Boost_x5_Item, 90);
    ASSERT_TRUE(TimerShown(*itemIndicator));
    EXPECT_NE(itemIndicator->Timer->text, "VIP");
    EXPECT_TRUE(Active(itemIndicator->ActiveUI));
}

TEST_F(HudBoostIndicatorsTest, TheTotalsShowAPermanentBoostTimesTheRunningOneAndTheSpeedBonus) {
    shop_test::PermanentProducts products;
    products.Add("income_boost", PremiumBoostTypes::OnlineIncome, 1.5f);
    products.OwnProduct("income_boost");
    // The permanent factor 1.5 times the running 2 gives the x3 expected below.
    StartBoost(GlobalBoostTypes::Boost_x2_Item, 60);
    EXPECT_EQ(incomeTotal->text->text, "x3");
    // No permanent speed product is owned, so the speed total is the timed bonus alone.
    StartBoost(GlobalBoostTypes::Boost_20_Speed_BonusAd, 30);
    EXPECT_EQ(speedTotal->text->text, "-20%");
}

TEST_F(HudBoostIndicatorsTest, AnEndedBoostLeavesTheActiveListInTheFrameItsEntrySeesTheEnd) {
    ActiveBoostsUI* list = nullptr;
    engine::Object* canvas = run.Menu()->GetObject().Parent();
    engine::Object* holder = run.Engine().GetWorld().CreateObject("Boosts", canvas);
    engine::RectTransform::Ensure(*holder).FillParent();
    list = holder->AddComponent<ActiveBoostsUI>();
    // The list component and its entries share one object: the holder is also the parent under
    // which entries are placed.
    list->content = engine::ObjectHandle(holder);
    auto boosts = std::make_shared<TimedBoostListConfig>();
    for (const char* name : {"ItemBoost_x2", "ItemBoost_x5"}) {
        engine::AssetResult<TimedBoostConfig> config = engine::Assets().Load<TimedBoostConfig>(name);
        ASSERT_TRUE(config) << config.error;
        boosts->boosts.data.push_back({name, config.asset});
    }
    list->allBoosts = boosts;
    // The owner rebuilds on every update, as the inventory does.
    int updates = 0;
    // The count goes up before the rebuild, so an update raised from within UpdateUI would be
    // counted as well. The subscription is held in a local so that it lasts for the whole test.
    engine::Subscription rebuild = list->BoostsUpdated.Subscribe(engine::Delegate<void()>::Lambda([&] {
        ++updates;
        list->UpdateUI();
    }));
    // The two lengths are far apart, one minute and ten, so just the x2 boost can end within the
    // frames stepped below.
    StartBoost(GlobalBoostTypes::Boost_x2_Item, 1);
    StartBoost(GlobalBoostTypes::Boost_x5_Item, 10);
    list->OnShow();
    ASSERT_EQ(list->Entries().size(), 2u);

    // The x2 boost ends after a minute: its entry notices in its refresh, and the list is rebuilt
    // from inside that refresh without the entry being touched afterwards.
    ASSERT_TRUE(run.Stepper().StepUntil([&] { return updates > 0; }, 70 * 60));
    ASSERT_EQ(list->Entries().size(), 1u);
    EXPECT_EQ(list->Entries().front()->type, GlobalBoostTypes::Boost_x5_Item);
    // A few more frames show that the rebuild doesn't set off further updates, which would
    // otherwise repeat on every refresh.
    run.Stepper().Step(5);
    EXPECT_EQ(updates, 1) << "the remaining entry's boost still runs";
    list->OnHide();
    EXPECT_TRUE(list->Entries().empty());
}

}  // namespace
