/*
 * Checks that an instant credits item is worth the income rate times its duration, and what using
 * one changes. The first test derives the rate from a live tower and feeds it to the value
 * calculation. The second spends an item and compares the stored inventory with the balance in
 * memory, which have to agree afterwards. The last looks up item configs and needs no economy.
 */
#include "game/items/instant_credits_item.h"

#include <gtest/gtest.h>

#include "game/balancing/item_config.h"
#include "game/economy/currency_manager.h"
#include "game/economy/economy_fixture.h"
#include "game/economy/income_util.h"

namespace {

class InstantCreditsItemTest : public ::testing::Test, public EconomyTest {};

TEST_F(InstantCreditsItemTest, AnItemPaysTheGameWideIncomeOverItsDuration) {
    // Two uncrewed ships at 10 per 2 s: the game-wide rate (pilots ignored) is 10 per second.
    const auto tower = std::make_shared<const TowerBalancing>(MakeEconomyTower("T", {MakeEconomyFloor({10}, {2}, 2)}));
    ClaimFloor(LiveTowers(), "T", 1, 1, 2);
    const std::vector<std::shared_ptr<const TowerBalancing>> towers{tower};
    const double rate = IncomeUtil::GetIncomePerSecond(towers, LiveTowers(), true, false);
    ASSERT_DOUBLE_EQ(rate, 10);
    // Three hours are 10,800 s, which at 10 per second gives 108,000.
    EXPECT_DOUBLE_EQ(InstantCreditsItem::Value(ItemTypes::Credits_3h, rate), 108'000);
    EXPECT_DOUBLE_EQ(InstantCreditsItem::Value(ItemTypes::Credits_1h, rate), 36'000);
    EXPECT_EQ(InstantCreditsItem::Value(ItemTypes::Boost_x2_1h, rate), 0);
}

TEST_F(InstantCreditsItemTest, UsingOneRecordsTheNewBalanceAndThenAddsItInMemory) {
    Db().Inventory().items.AddItem(ItemTypes::Credits_1h, 2);
    CurrencyManager::Instance().AddCredits(500);
    ASSERT_TRUE(InstantCreditsItem::Use(ItemTypes::Credits_1h, 2, Now()));
    // One hour at the passed rate of 2 per second adds 3600 * 2 = 7200 to the 500 already held.
    EXPECT_DOUBLE_EQ(Db().Inventory().currencies.Credits(), 500 + 7200);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 500 + 7200);
    EXPECT_EQ(Db().Inventory().items.GetItemCount(ItemTypes::Credits_1h), 1);

    // A boost is refused before anything is written, so the latest transaction number must not
    // move.
    const std::uint64_t before = Db().LatestLiveTransaction();
    EXPECT_FALSE(InstantCreditsItem::Use(ItemTypes::Boost_x10_2h, 2, Now()));
    EXPECT_EQ(Db().LatestLiveTransaction(), before);
    EXPECT_DOUBLE_EQ(CurrencyManager::Instance().Credits(), 7700);
}

TEST(ItemListConfigTest, ConfigsAreFoundByTypeInAssetOrder) {
    auto boost = std::make_shared<ItemConfig>();
    boost->type = ItemTypes::Boost_x2_1h;
    boost->image = "first";
    auto again = std::make_shared<ItemConfig>();
    again->type = ItemTypes::Boost_x2_1h;
    again->image = "second";
    ItemListConfig list;
    list.items.Add({"a", boost});
    // An entry without a config is skipped by both the listing and the lookup.
    list.items.Add({"", nullptr});
    list.items.Add({"b", again});
    EXPECT_EQ(list.Items(), (std::vector<const ItemConfig*>{boost.get(), again.get()}));
    ASSERT_NE(list.GetConfig(ItemTypes::Boost_x2_1h), nullptr);
    // With two configs of one type, the earlier entry wins.
    EXPECT_EQ(list.GetConfig(ItemTypes::Boost_x2_1h)->Image(), "first");
    EXPECT_EQ(list.GetConfig(ItemTypes::Credits_3h), nullptr);
}

}  // namespace
