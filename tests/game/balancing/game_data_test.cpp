// The game's own balancing data in assets/: every file of every balancing type loads, passes every
// data check, and makes for a first session that gets going at once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_folder.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/engine.h"
#include "game/balancing/achievement_balancing.h"
#include "game/balancing/application_links.h"
#include "game/balancing/balancing_fixtures.h"
#include "game/balancing/global_balancing.h"
#include "game/balancing/item_config.h"
#include "game/balancing/leaderboard_balancing.h"
#include "game/balancing/player_level_balancing.h"
#include "game/balancing/towers_list.h"
#include "script/script_blob.h"
#include "support/scratch_folder.h"
#include "ui/tower/tower_templates.h"

namespace {

namespace fs = std::filesystem;

// A missing folder fails the test but still gives a path, one that does not exist, so the caller
// carries on to a failed load instead of reading an empty optional.
fs::path GameAssets() {
    const auto folder = engine::FindAssetsFolder();
    EXPECT_TRUE(folder.has_value()) << "no assets folder";
    return folder.value_or(fs::path("/nonexistent"));
}

// Gives the names of the .json files directly in the folder without their extension, which are the
// ids the loader takes: Tower_01.json gives "Tower_01". A folder that cannot be opened gives an
// empty list through the error code instead of throwing, so a caller that needs files has to check
// for that.
std::vector<std::string> IdsIn(const fs::path& assets, std::string_view folder) {
    std::vector<std::string> ids;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(assets / folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") ids.push_back(entry.path().stem().string());
    }
    // A directory iterator promises no order; sorting keeps the order of loads and failures the
    // same on every machine.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Every asset of type T in its folder, loaded; each failure is added to `errors`.
template <class T>
std::vector<SanityCheckUtil::Asset<T>> LoadAll(engine::AssetLoader& loader, std::vector<std::string>& errors,
                                               std::vector<std::shared_ptr<const T>>& keep) {
    // These entries hold raw pointers, while `keep` owns the objects. The caller must hold on to
    // `keep` for as long as it uses the returned list.
    std::vector<SanityCheckUtil::Asset<T>> assets;
    const std::vector<std::string> ids = IdsIn(loader.Folder(), T::AssetFolder);
    EXPECT_FALSE(ids.empty()) << "no assets in " << T::AssetFolder;
    for (const std::string& id : ids) {
        engine::AssetResult<T> result = loader.Load<T>(id);
        if (!result) {
            errors.push_back(result.error);
            // A failed load does not end the loop, so one run names every broken file of the type.
            continue;
        }
        keep.push_back(result.asset);
        assets.push_back({id, result.asset.get()});
    }
    return assets;
}

// Owns what one test has loaded, so that the raw pointers handed out by LoadAll stay valid until
// the test ends.
struct GameData {
    engine::AssetLoader loader{GameAssets()};
    std::vector<std::string> errors;
    std::vector<std::shared_ptr<const TowerBalancing>> towers;
    std::vector<std::shared_ptr<const FloorBalancing>> floors;
    std::vector<std::shared_ptr<const AchievementBalancing>> achievements;
    // A shared_ptr to const void still destroys its object as the type it was created with, so
    // assets of unrelated types can share this list.
    std::vector<std::shared_ptr<const void>> others;
};

// For types where this test only asks whether they load: the list of raw pointers is dropped, and
// what counts is the errors added to `data`.
template <class T>
void LoadOthers(GameData& data) {
    std::vector<std::shared_ptr<const T>> keep;
    LoadAll<T>(data.loader, data.errors, keep);
    data.others.insert(data.others.end(), keep.begin(), keep.end());
}

TEST(GameData, EveryBalancingAssetLoadsAndPassesItsDataChecks) {
    GameData data;
    const auto towers = LoadAll<TowerBalancing>(data.loader, data.errors, data.towers);
    const auto floors = LoadAll<FloorBalancing>(data.loader, data.errors, data.floors);
    const auto achievements = LoadAll<AchievementBalancing>(data.loader, data.errors, data.achievements);
    std::vector<std::shared_ptr<const GlobalBalancing>> globals;
    const auto global = LoadAll<GlobalBalancing>(data.loader, data.errors, globals);
    LoadOthers<TowersList>(data);
    LoadOthers<PlayerLevelBalancing>(data);
    LoadOthers<AchievementListConfig>(data);
    LoadOthers<LeaderboardBalancing>(data);
    LoadOthers<ApplicationLinks>(data);
    LoadOthers<NotificationTextBalancing>(data);
    LoadOthers<NotificationStyle>(data);
    LoadOthers<ShipConfig>(data);
    LoadOthers<CrewMemberDropConfig>(data);
    LoadOthers<CrewMemberPerksConfig>(data);
    LoadOthers<CrewMemberCharacterConfig>(data);
    LoadOthers<CrewMemberNamesConfig>(data);
    LoadOthers<ItemConfig>(data);
    LoadOthers<ItemListConfig>(data);
    EXPECT_THAT(data.errors, ::testing::IsEmpty());

    RecordingCheckLogger logger;
    for (const auto& tower : towers) EXPECT_TRUE(tower.asset->DoSanityCheck(logger, towers)) << tower.name;
    for (const auto& floor : floors) EXPECT_TRUE(floor.asset->DoSanityCheck(logger)) << floor.name;
    for (const auto& entry : global) EXPECT_TRUE(entry.asset->DoSanityCheck(logger)) << entry.name;
    EXPECT_TRUE(AchievementBalancing::CheckDuplicateAchievementIds(achievements, logger));
    // The messages are checked besides the return values, so a check that logs a complaint and
    // still answers true fails too, and the failure prints the texts.
    EXPECT_THAT(logger.Messages(), ::testing::IsEmpty());
}

TEST(GameData, TheFirstTowerIsFreeAndEveryOtherCostsAPriceOfTheTowerBefore) {
    engine::AssetLoader loader(GameAssets());
    const auto list = loader.Load<TowersList>("TowersList");
    ASSERT_TRUE(list) << list.error;
    const auto towers = list.asset->AllTowers();
    ASSERT_GE(towers.size(), 3u);
    EXPECT_EQ(towers.front()->Id(), "Tower_01");
    EXPECT_EQ(towers.front()->UnlockCost(), 0);
    EXPECT_EQ(towers.size(), list.asset->towers.Count()) << "a tower is listed twice";
    for (std::size_t i = 1; i < towers.size(); ++i) {
        const TowerBalancing& tower = *towers[i];
        EXPECT_FALSE(tower.unlockBalancing.isFree) << tower.Id();
        // Compares addresses, not ids: the reference to the previous tower must lead to the very
        // object that stands before this one in the list.
        EXPECT_EQ(tower.unlockBalancing.previousTower.Get(), towers[i - 1].get()) << tower.Id();
        // An infinite price would pass the comparison alone, so it is ruled out first. Prices must
        // rise strictly; two towers at the same price fail.
        EXPECT_TRUE(std::isfinite(tower.UnlockCost()) && tower.UnlockCost() > towers[i - 1]->UnlockCost())
            << tower.Id() << " costs " << tower.UnlockCost();
        ASSERT_NE(tower.CrewMember(), nullptr) << tower.Id();
    }
    // Every tower file is on the list.
    EXPECT_EQ(IdsIn(loader.Folder(), TowerBalancing::AssetFolder).size(), towers.size());
}

TEST(GameData, EveryFloorHasALevelUpToTheTowersCapAndShipsOnEveryDock) {
    engine::AssetLoader loader(GameAssets());
    const auto list = loader.Load<TowersList>("TowersList");
    ASSERT_TRUE(list) << list.error;
    for (const auto& tower : list.asset->AllTowers()) {
        for (int id = 1; id <= tower->FloorCount(); ++id) {
            const FloorBalancing* floor = tower->GetFloor(id);
            ASSERT_NE(floor, nullptr);
            // The level table must end exactly at the tower's cap: a shorter one leaves allowed
            // levels without an entry, a longer one holds entries above the cap.
            EXPECT_EQ(floor->LevelCount(), tower->MaxFloorLevel()) << tower->Id() << " floor " << id;
            EXPECT_EQ(static_cast<int>(floor->shipUnlocks.Count()), floor->MaxShipCount()) << tower->Id() << " floor " << id;
            // Ships are counted from 0 here, while floor ids and levels count from 1.
            EXPECT_EQ(floor->GetPurchaseCostForShip(0), 0) << "the first ship of a floor comes with it";
            ASSERT_NE(floor->ShipConfig(), nullptr);
            EXPECT_FALSE(floor->ShipTemplate().empty());
        }
    }
}

// The seconds a ship of the floor flies away and back, read from its view template's clips.
double FlightSeconds(const FloorBalancing& floor) {
    engine::Engine engine;
    // The templates must be registered before the flight times are read from them. The engine is
    // declared first, so it outlives the object that was given its templates.
    RegisterTowerTemplates(engine.Templates());
    const ShipTemplateFlightTimes times(engine.Templates());
    return times.MinimumDuration(floor.ShipTemplate());
}

TEST(GameData, AFreshPlayerAffordsTheFirstUpgradeWithinTheFirstMinutes) {
    engine::AssetLoader loader(GameAssets());
    const auto list = loader.Load<TowersList>("TowersList");
    ASSERT_TRUE(list) << list.error;
    const TowerBalancing* tower = list.asset->GetById("Tower_01");
    ASSERT_NE(tower, nullptr);
    const FloorBalancing* floor = tower->GetFloor(1);
    ASSERT_NE(floor, nullptr);
    const FloorBalancingEntry* level1 = floor->GetBalancing(1);
    ASSERT_NE(level1, nullptr);

    // A new game has floor 1 claimed at level 1 with its one free ship, no crew, no boosts and no
    // credits. A round then flies out and in and unloads for max(flight, productionTime x 1 x 1),
    // and pays productionRate x 1.
    const double flight = FlightSeconds(*floor);
    // With a flight time of zero a round would shrink to the production time alone, and the limits
    // below could be met for the wrong reason.
    ASSERT_GT(flight, 0) << "the floor's ship has a view template with its flights";
    const double startingCredits = 0;
    // With a flight of 3 s and a production time of 4 s a round takes 3 + 4 = 7 s. With a
    // production time of 2 s the flight is the longer part, and the round takes 3 + 3 = 6 s.
    const double round = flight + std::max(flight, level1->ProductionTime());
    // Only a finished round pays, so the count is rounded up: a cost of 25 at 10 a round takes 3
    // rounds, not 2.5. GetUpgradeCost takes the level to be reached, hence 2 for a floor at level
    // 1.
    const double rounds = std::ceil((floor->GetUpgradeCost(2) - startingCredits) / level1->ProductionRate());
    EXPECT_LE(rounds * round, 120.0) << rounds << " rounds of " << round << " s";

    // And the next few upgrades keep coming quickly at the production each one brings.
    double seconds = rounds * round;
    // Each pass earns at the level held and pays for the next one: the pass for level 2 buys level
    // 3, and the last, for level 5, buys level 6. Credits left over from the rounding up are not
    // carried into the next pass, so the estimate errs on the slow side.
    for (int level = 2; level <= 5; ++level) {
        const FloorBalancingEntry* entry = floor->GetBalancing(level);
        seconds += std::ceil(floor->GetUpgradeCost(level + 1) / entry->ProductionRate()) *
                   (flight + std::max(flight, entry->ProductionTime()));
    }
    EXPECT_LE(seconds, 300.0) << "level 6 of the first floor should come within five minutes";
}

TEST(GameData, UpgradesTakeLongerLevelByLevelExceptWhereAFloorFeatureLiftsProduction) {
    engine::AssetLoader loader(GameAssets());
    const auto list = loader.Load<TowersList>("TowersList");
    ASSERT_TRUE(list) << list.error;
    for (const auto& tower : list.asset->AllTowers()) {
        for (int id = 1; id <= tower->FloorCount(); ++id) {
            const FloorBalancing& floor = *tower->GetFloor(id);
            // Starts at 3 because each step is compared with the one before, and the first upgrade
            // a player pays for is the one to level 2. Starting at 2 would divide by the cost of
            // level 1.
            for (int level = 3; level <= floor.LevelCount(); ++level) {
                const bool bonusLevel = std::any_of(floor.unlocks.begin(), floor.unlocks.end(), [&](const FloorUnlockEntry& unlock) {
                    return unlock.level == level &&
                           (unlock.type == FloorUnlockType::Bonus_50 || unlock.type == FloorUnlockType::Bonus_100);
                });
                // At a level that unlocks a production bonus the rate may grow faster than the
                // cost, so the rule is not applied to that step. The steps before and after it are
                // still checked.
                if (bonusLevel) continue;
                const double costGrowth = floor.GetUpgradeCost(level) / floor.GetUpgradeCost(level - 1);
                const double rateGrowth = floor.GetBalancing(level)->ProductionRate() /
                                          floor.GetBalancing(level - 1)->ProductionRate();
                // The time to earn an upgrade is its cost divided by the rate, so it grows only
                // when the cost grows faster. Cost x 1.15 against rate x 1.10 takes about 1.045
                // times as long and passes; 1.10 against 1.10 takes equally long and fails. The
                // assert ends the test at the first bad step, since a wrong curve would fail at
                // level after level.
                ASSERT_GT(costGrowth, rateGrowth) << tower->Id() << " floor " << id << " level " << level;
            }
        }
    }
}

TEST(GameData, PlayerLevelsCanAllBeReachedAndAchievementsHaveConditions) {
    engine::AssetLoader loader(GameAssets());
    const auto levels = loader.Load<PlayerLevelBalancing>("PlayerLevels");
    ASSERT_TRUE(levels) << levels.error;
    const auto list = loader.Load<TowersList>("TowersList");
    ASSERT_TRUE(list) << list.error;

    // The experience is the sum of all claimed floor levels: all floors at their top level.
    std::uint64_t mostExperience = 0;
    for (const auto& tower : list.asset->AllTowers()) {
        // Both factors are widened before they are multiplied, so the product is not limited to
        // the range of int. A tower of 5 floors with a cap of 100 adds 500.
        mostExperience += static_cast<std::uint64_t>(tower->FloorCount()) * static_cast<std::uint64_t>(tower->MaxFloorLevel());
    }
    // This is the most experience the listed towers can give. If the last level asked for more, no
    // player could reach it; raising its threshold or removing floors can break this.
    EXPECT_EQ(levels.asset->GetPlayerLevel(mostExperience), levels.asset->MaxLevel());
    // Level 1 is where a player starts, so the first level that owes a reward is 2.
    for (int level = 2; level <= levels.asset->MaxLevel(); ++level) {
        const RewardList* rewards = levels.asset->GetRewards(level);
        ASSERT_NE(rewards, nullptr) << level;
        EXPECT_GT(rewards->Count(), 0u) << "level " << level << " rewards nothing";
    }

    for (const std::string& id : IdsIn(loader.Folder(), AchievementBalancing::AssetFolder)) {
        const auto achievement = loader.Load<AchievementBalancing>(id);
        ASSERT_TRUE(achievement) << achievement.error;
        // Loading goes by the file name, so the id stored inside the file must agree with it.
        EXPECT_EQ(achievement.asset->Id(), id);
        EXPECT_FALSE(achievement.asset->conditions.conditions.empty()) << id << " would be unlocked from the start";
        EXPECT_FALSE(achievement.asset->GoogleId().empty()) << id;
    }
}

TEST(GameData, EveryItemTypeIsDescribedOnceWithItsTexts) {
    engine::AssetLoader loader(GameAssets());
    const auto list = loader.Load<ItemListConfig>("ItemList");
    ASSERT_TRUE(list) << list.error;
    std::set<ItemTypes> described;
    for (const auto& item : list.asset->items) {
        // A reference without an asset ends the test here, before its fields are read.
        ASSERT_TRUE(item);
        // insert answers false in `second` when the type is already in the set, which is how a
        // second description of the same type is caught.
        EXPECT_TRUE(described.insert(item->type).second) << "item type " << static_cast<int>(item->type) << " twice";
        EXPECT_NE(item->title.LocalizedText(SupportedLanguages::EN), "") << item.id;
        EXPECT_NE(item->description.LocalizedText(SupportedLanguages::EN), "") << item.id;
        EXPECT_NE(item->durationText.LocalizedText(SupportedLanguages::EN), "") << item.id;
    }
    // The bound is written out by hand: an item type above 8 is only missed here once this number
    // is raised.
    for (int type = 1; type <= 8; ++type) EXPECT_TRUE(described.contains(static_cast<ItemTypes>(type))) << type;
}

TEST(GameData, CrewChancesAddUpToExactlyOneAndEveryCharacterHasNames) {
    engine::AssetLoader loader(GameAssets());
    for (const std::string& id : IdsIn(loader.Folder(), CrewMemberDropConfig::AssetFolder)) {
        const auto drop = loader.Load<CrewMemberDropConfig>(id);
        ASSERT_TRUE(drop) << drop.error;
        float tiers = 0;
        for (const CrewMemberDropEntry& rarity : drop.asset->rarities) {
            tiers += rarity.chance;
            for (const auto& slot : rarity.perks) {
                ASSERT_TRUE(slot) << id;
                float perks = 0;
                for (const CrewMemberPerkEntry& perk : slot->perks) {
                    // Summed as float in the order of the file and compared exactly with 1 below.
                    // Chances such as 0.5, 0.25 and 0.25 add up exactly, while ten times 0.1 ends
                    // slightly above 1 and fails. Reordering or splitting entries can therefore
                    // break the check even when the decimals add up on paper.
                    perks += perk.chance;
                    EXPECT_LE(perk.minValue, perk.maxValue) << slot.id;
                }
                EXPECT_EQ(perks, 1.0f) << slot.id;
            }
        }
        EXPECT_EQ(tiers, 1.0f) << id;
        std::set<std::pair<CrewMemberSpecies, CrewMemberGender>> named;
        for (const auto& names : drop.asset->names) {
            ASSERT_TRUE(names);
            EXPECT_FALSE(names->names.empty()) << names.id;
            // All names are gathered before any character is looked up, so the order of the two
            // lists does not matter. Species and gender must match together: names for the same
            // species but the other gender do not cover a character.
            named.insert({names->species, names->gender});
        }
        ASSERT_FALSE(drop.asset->characters.data.empty());
        for (const auto& character : drop.asset->characters) {
            ASSERT_TRUE(character);
            EXPECT_TRUE(named.contains({character->species, character->gender})) << character.id;
        }
    }
}

// Reads one stored condition the way its class will: the type tag, version 1 and the fields of
// that version, nothing left over. Answers what is wrong, or "" when it reads cleanly.
std::string ProblemOfStoredCondition(const GenericCondition& condition, const TowersList& towers) {
    const auto bytes = DecodeScriptBlobText(condition.data, "Condition");
    if (!bytes) return "not Base64";
    MemoryStream memory(*bytes);
    DataStream stream(memory);
    // The reads below must follow the order in which the fields are stored, because the stream has
    // no field names: a read too many or too few shifts everything after it.
    const NullableString uuid = stream.ReadString();
    if (stream.ReadInt() != 1) return "not version 1";
    if (uuid == "B3EDB74E-DA46-4A92-9D87-8A9D946703DE") {  // a floor of a named tower
        const NullableString towerId = stream.ReadString();
        const std::int32_t floorId = stream.ReadInt();
        // These four values are not judged, but they have to be consumed for the count of
        // remaining bytes to come out at zero.
        for (int i = 0; i < 4; ++i) stream.ReadInt();
        // A null id gives no tower and returns on the next line, so the message after that can
        // read *towerId without another check.
        const TowerBalancing* tower = towerId ? towers.GetById(*towerId) : nullptr;
        if (!tower) return "names no tower";
        if (!tower->GetFloor(floorId)) return "names no floor of " + *towerId;
    } else if (uuid == "61052323-82AF-48D1-9622-21E7914C9E88" || uuid == "75D515A9-10B3-4BA8-94E8-EFA565068F20") {
        for (int i = 0; i < 3; ++i) stream.ReadInt();  // player level or crew count: type, comparator, value
    } else {
        // The number of fields behind an unknown tag is not known, so reading stops here. A new
        // condition class in the data needs its own branch.
        return "an unexpected condition type " + uuid.value_or("(null)");
    }
    // No single read above is checked for the end of the data; this one call covers them all. A
    // blob that ends early can also be reported by an earlier message, such as "not version 1".
    // Together with the next line it means that a blob passes only when its fields use it up
    // exactly.
    if (stream.Failed()) return "cut short";
    if (memory.Remaining() != 0) return "longer than its fields";
    return "";
}

TEST(GameData, StoredConditionsReadAsTheirClassesAndNameExistingFloors) {
    engine::AssetLoader loader(GameAssets());
    const auto towers = loader.Load<TowersList>("TowersList");
    const auto global = loader.Load<GlobalBalancing>("GlobalBalancing");
    ASSERT_TRUE(towers) << towers.error;
    ASSERT_TRUE(global) << global.error;

    // The sections are listed by hand, so a new section with a condition is checked only once it
    // is added here. The pointers lead into the loaded asset, which `global` keeps alive through
    // the loop below.
    std::vector<std::pair<std::string, const ConditionList*>> lists = {
        {"offlineEarnings", &global.asset->offlineEarnings.condition},
        {"notifications", &global.asset->notifications.condition},
        {"tutorialNotification", &global.asset->notifications.tutorialNotificationCondition},
        {"flyingChest_v3", &global.asset->flyingChest_v3.condition},
        {"miniGame", &global.asset->miniGame.unlockCondition},
        {"vip", &global.asset->vip.unlockCondition},
        {"noAds", &global.asset->noAds.unlockCondition},
        {"bonusAds", &global.asset->bonusAds.condition},
    };
    // Keeps each achievement alive after its loop pass ends, because `lists` holds only a raw
    // pointer to its conditions.
    std::vector<std::shared_ptr<const AchievementBalancing>> achievements;
    for (const std::string& id : IdsIn(loader.Folder(), AchievementBalancing::AssetFolder)) {
        const auto achievement = loader.Load<AchievementBalancing>(id);
        ASSERT_TRUE(achievement) << achievement.error;
        achievements.push_back(achievement.asset);
        lists.emplace_back(id, &achievement.asset->conditions);
    }
    int stored = 0;
    for (const auto& [name, list] : lists) {
        for (const GenericCondition& condition : list->conditions) {
            EXPECT_EQ(ProblemOfStoredCondition(condition, *towers.asset), "") << name;
            ++stored;
        }
    }
    // Without this, data whose condition lists are all empty would pass the loop above with
    // nothing checked.
    EXPECT_GT(stored, 10);
}

// --- a broken file --------------------------------------------------------------------------

void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    // The temporary input stream is destroyed at the end of this statement, so the file is closed
    // before it is opened again for writing. Text that is not JSON makes parse throw, which fails
    // the test.
    nlohmann::json document = nlohmann::json::parse(std::ifstream(file));
    edit(document);
    std::ofstream(file) << document.dump(2);
}

TEST(GameData, ABrokenFloorFileIsReportedWithTheFieldThatIsWrong) {
    ScratchFolder scratch;
    // The edit is made in a copy, so the real assets stay untouched. The whole folder is copied
    // because loading a tower also loads the floor files it refers to.
    fs::copy(GameAssets(), scratch.Path(), fs::copy_options::recursive);
    EditJson(scratch.Path() / "balancing/floors/Tower_01_Floor_03.json",
             [](nlohmann::json& floor) { floor["balancing"][4]["cost"] = "cheap"; });

    engine::AssetLoader loader(scratch.Path());
    // The tower is loaded, not the broken floor itself, so the error has to pass through the
    // reference and name both files.
    const auto tower = loader.Load<TowerBalancing>("Tower_01");
    EXPECT_FALSE(tower);
    // Positions in the message count from 0: the third floor is floors[2] and the fifth entry is
    // balancing[4]. Paths start with assets/ although the loader reads from the scratch folder,
    // which lets the whole text be compared.
    EXPECT_EQ(tower.error,
              "assets/balancing/towers/Tower_01.json: floors[2]: in assets/balancing/floors/Tower_01_Floor_03.json: "
              "balancing[4].cost: expected a number");
}

TEST(GameData, AMissingSectionFieldIsReportedWithItsPath) {
    ScratchFolder scratch;
    fs::copy(GameAssets(), scratch.Path(), fs::copy_options::recursive);
    // Erasing the key differs from writing a wrong value: the load must refuse the file instead of
    // filling in a default, and must name the section as well as the field.
    EditJson(scratch.Path() / "balancing/global/GlobalBalancing.json",
             [](nlohmann::json& global) { global["flyingChest_v3"].erase("cashCooldown"); });

    engine::AssetLoader loader(scratch.Path());
    const auto global = loader.Load<GlobalBalancing>("GlobalBalancing");
    EXPECT_FALSE(global);
    EXPECT_EQ(global.error, "assets/balancing/global/GlobalBalancing.json: flyingChest_v3.cashCooldown: missing");
}

}  // namespace
