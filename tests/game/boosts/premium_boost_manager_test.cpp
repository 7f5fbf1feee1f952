/*
 * Checks that the boost amounts of owned products are summed per kind and follow the purchases. A
 * test puts products into the fixture's shop and records them as bought; the manager matches the
 * purchases with the shop's products, rebuilds its sums and reports the update. Ownership and
 * amount are separate answers, because a product may grant a kind with amount 0.
 */
#include "game/boosts/premium_boost_manager.h"

#include <gtest/gtest.h>

#include "game/economy/economy_fixture.h"

namespace {

class PremiumBoostManagerTest : public ::testing::Test, public EconomyTest {};

TEST_F(PremiumBoostManagerTest, AmountsOfOwnedProductsAddUpPerKind) {
    OwnProduct("income_a", {{PremiumBoostTypes::OnlineIncome, 0.5f}});
    OwnProduct("income_b", {{PremiumBoostTypes::OnlineIncome, 0.5f}, {PremiumBoostTypes::ShipSpeed, -0.1f}});
    OwnProduct("no_ads", {{PremiumBoostTypes::NoAds, 0}});
    const PremiumBoostManager& boosts = PremiumBoostManager::Instance();
    EXPECT_TRUE(boosts.HasBoost(PremiumBoostTypes::OnlineIncome));
    // Two products with 0.5 each give 1.0.
    EXPECT_FLOAT_EQ(boosts.GetBoostAmount(PremiumBoostTypes::OnlineIncome), 1.0f);
    EXPECT_FLOAT_EQ(boosts.GetBoostAmount(PremiumBoostTypes::ShipSpeed), -0.1f);
    // Owned with amount 0 is still owned.
    EXPECT_TRUE(boosts.HasBoost(PremiumBoostTypes::NoAds));
    EXPECT_EQ(boosts.GetBoostAmount(PremiumBoostTypes::NoAds), 0);
    EXPECT_FALSE(boosts.HasBoost(PremiumBoostTypes::OfflineIncome));
    EXPECT_EQ(boosts.GetBoostAmount(PremiumBoostTypes::OfflineIncome), 0);
}

TEST_F(PremiumBoostManagerTest, ARecordedPurchaseRebuildsTheSumsAndUnknownProductsAddNothing) {
    PremiumBoostManager& boosts = PremiumBoostManager::Instance();
    int updates = 0;
    engine::Subscription listening = boosts.BoostsUpdated.Subscribe(engine::Action::Lambda([&] { ++updates; }));

    auto config = std::make_shared<PremiumPurchaseConfig>();
    config->productId = "speed";
    // The purchase below is recorded under this store id, not under productId, so the match has to
    // work through it.
    config->androidProductId = "speed.android";
    config->premiumBoosts.data = {{PremiumBoostTypes::ShipSpeed, -0.25f}};
    shop.products.push_back(config);
    // Recording a non-consumable posts the message the manager rebuilds on.
    Db().Inventory().premiumPurchases.AddNonConsumable(std::string("speed.android"), std::string("t1"), Now());
    Db().Inventory().premiumPurchases.AddNonConsumable(std::string("unknown"), std::string("t2"), Now());
    // The unknown product raises the event too: the rebuild runs for each recorded purchase,
    // whether or not it changes a sum.
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(boosts.GetBoostAmount(PremiumBoostTypes::ShipSpeed), -0.25f);
    EXPECT_EQ(boosts.GetBoostAmount(PremiumBoostTypes::None), 0);

    // Without a shop there are no products to match, so a rebuild ends with no boosts although the
    // purchases are still in the inventory.
    IPremiumShopContext::SetInstance(nullptr);
    boosts.Reset();
    EXPECT_FALSE(boosts.HasBoost(PremiumBoostTypes::ShipSpeed));
}

}  // namespace
