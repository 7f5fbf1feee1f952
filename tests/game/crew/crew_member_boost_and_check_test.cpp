#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>

#include "game/balancing/balancing_fixtures.h"
#include "game/crew/crew_member_boost_helper.h"
#include "game/crew/crew_member_sanity_check.h"

namespace {

using ::testing::ElementsAre;

TEST(CrewMemberBoostHelper, SumsThePerkOverTheMembersInTheShipsSlots) {
    Towers towers;
    TowersTower& tower = towers.GetTower("Tower_01");
    const PerkPair low[] = {{CrewMemberPerkTypes::Income, 0.1f}, {CrewMemberPerkTypes::Duration, -0.1f}};
    const PerkPair high[] = {{CrewMemberPerkTypes::Income, 0.2f}};
    tower.Crew().SetCrewMember("a", "Ann", "c", 1, 100, low);
    tower.Crew().SetCrewMember("b", "Bob", "c", 1, 100, high);
    TowersTowerFloor& floor = tower.GetFloor(2);
    floor.AssignCrewMember(1, 0, "a");
    floor.AssignCrewMember(1, 1, "b");
    floor.AssignCrewMember(1, 2, "gone");  // resigned from the crew since
    floor.AssignCrewMember(0, 0, "b");

    EXPECT_EQ(CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes::Income, towers, "Tower_01", 2, 1), 0.1f + 0.2f);
    EXPECT_EQ(CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes::Duration, towers, "Tower_01", 2, 1), -0.1f);
    EXPECT_EQ(CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes::BonusLevel, towers, "Tower_01", 2, 1), 0.0f);
    EXPECT_EQ(CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes::Income, towers, "Tower_01", 2, 3), 0.0f)
        << "a ship without crew";

    EXPECT_EQ(CrewMemberBoostHelper::GetBoostPerShip(CrewMemberPerkTypes::Income, towers, "Tower_09", 2, 1), 0.0f);
    EXPECT_THAT(towers.GetTowerIds(), ElementsAre("Tower_01")) << "asking about a tower does not store it";
}

TEST(CrewMemberBoostHelper, OneWalkOverAShipsCrewGivesEverySumAsAskingPerPerkDoes) {
    Towers towers;
    TowersTower& tower = towers.GetTower("Tower_01");
    // A member with a perk type twice counts only the first, as GetPerkValue reads it.
    const PerkPair twice[] = {{CrewMemberPerkTypes::Income, 0.1f}, {CrewMemberPerkTypes::Income, 5.0f},
                              {CrewMemberPerkTypes::BonusLevel, 1.5f}, {CrewMemberPerkTypes::ExtraLootChance, 0.3f}};
    const PerkPair all[] = {{CrewMemberPerkTypes::Duration, -0.05f}, {CrewMemberPerkTypes::OfflineIncome, 0.7f},
                            {CrewMemberPerkTypes::Income, 0.2f}, {CrewMemberPerkTypes::BonusLevel, 0.6f}};
    tower.Crew().SetCrewMember("a", "Ann", "c", 1, 100, twice);
    tower.Crew().SetCrewMember("b", "Bob", "c", 1, 100, all);
    TowersTowerFloor& floor = tower.GetFloor(1);
    floor.AssignCrewMember(0, 0, "a");
    floor.AssignCrewMember(1, 2, "b");
    floor.AssignCrewMember(1, 0, "a");
    floor.AssignCrewMember(1, 1, "gone");
    floor.AssignCrewMember(2, 0, "gone");  // assigned, though nobody of the crew is there
    floor.AssignCrewMember(3, 0, "b");
    floor.ResignCrewMember(3, 0);  // an emptied slot map

    for (std::int32_t ship = 0; ship <= 4; ++ship) {
        const ShipCrewPerks crew = CrewMemberBoostHelper::GetShipCrewPerks(tower, floor, ship);
        auto perk = [&](CrewMemberPerkTypes type) {
            return CrewMemberBoostHelper::GetBoostPerShip(type, towers, "Tower_01", 1, ship);
        };
        EXPECT_EQ(crew.assigned, floor.HasAssignedCrewMember(ship)) << "ship " << ship;
        EXPECT_EQ(crew.income, perk(CrewMemberPerkTypes::Income)) << "ship " << ship;
        EXPECT_EQ(crew.offlineIncome, perk(CrewMemberPerkTypes::OfflineIncome)) << "ship " << ship;
        EXPECT_EQ(crew.duration, perk(CrewMemberPerkTypes::Duration)) << "ship " << ship;
        EXPECT_EQ(crew.bonusLevel, perk(CrewMemberPerkTypes::BonusLevel)) << "ship " << ship;
    }
    const ShipCrewPerks both = CrewMemberBoostHelper::GetShipCrewPerks(tower, floor, 1);
    EXPECT_EQ(both.income, 0.2f + 0.1f) << "slot order of assignment, first Income perk of each";
    EXPECT_EQ(both.bonusLevel, 0.6f + 1.5f);
    EXPECT_TRUE(CrewMemberBoostHelper::GetShipCrewPerks(tower, floor, 2).assigned);
    EXPECT_FALSE(CrewMemberBoostHelper::GetShipCrewPerks(tower, floor, 3).assigned);
}

std::shared_ptr<const CrewMemberPerksConfig> Slot(std::vector<CrewMemberPerkEntry> entries) {
    auto slot = std::make_shared<CrewMemberPerksConfig>();
    slot->perks.data = std::move(entries);
    return slot;
}

TEST(CrewMemberSanityCheck, ReportsEveryProblemOfADropConfig) {
    CrewMemberDropConfig config;
    CrewMemberDropEntry noPerks;
    noPerks.chance = 0.5f;
    CrewMemberDropEntry badSlots;
    badSlots.chance = 0.25f;
    badSlots.perks = {{"missing", nullptr},
                      {"bad", Slot({{CrewMemberPerkTypes::None, 0.5f, 0, 1},
                                    {CrewMemberPerkTypes::Income, 0.25f, 1.5f, 2.0f},
                                    {CrewMemberPerkTypes::BonusLevel, 0.0f, 3.0f, 2.0f}})}};
    config.rarities.data = {noPerks, badSlots};

    auto human = std::make_shared<CrewMemberCharacterConfig>();
    human->species = CrewMemberSpecies::Human;
    human->gender = CrewMemberGender::Female;
    auto alien = std::make_shared<CrewMemberCharacterConfig>();
    alien->species = CrewMemberSpecies::Alien;
    alien->gender = CrewMemberGender::Male;
    config.characters.data = {{"h", human}, {"none", nullptr}, {"a", alien}};

    auto humanNames = std::make_shared<CrewMemberNamesConfig>();
    humanNames->species = CrewMemberSpecies::Human;
    humanNames->gender = CrewMemberGender::Female;
    config.names.data = {{"n", humanNames}, {"none", nullptr}};

    RecordingCheckLogger logger;
    EXPECT_FALSE(CrewMemberSanityCheck::DoSanityCheck(config, logger));
    EXPECT_THAT(logger.Messages(),
                ElementsAre("Found Crew Member Drop Entry with no perks!", "Found Crew Member Drop Entry with NULL perks!",
                            "Crew Member Perk Entry 0 has None-Perk!", "Crew Member Perk 1 Values out of Range!",
                            "Cre Member Perk 2 min value greater than max value.",
                            "Crew Member Perk Chances are not summing up to 100%!",
                            "Crew Member Drop Chances are not summing up to 100%!", "Name List contains no names!",
                            "Name List contains NULL!", "Character List contains NULL!",
                            "Names do not contain entry for Species: Alien and Gender: Male"));
    EXPECT_EQ(logger.entries.back().context, &config);
}

TEST(CrewMemberSanityCheck, AcceptsSoundDataAndReportsEmptyLists) {
    CrewMemberDropEntry entry;
    entry.chance = 1.0f;
    entry.perks = {{"slot", Slot({{CrewMemberPerkTypes::Income, 0.75f, 0.05f, 0.2f},
                                  {CrewMemberPerkTypes::Duration, 0.25f, -0.2f, -0.05f}})}};
    CrewMemberDropEntryList rarities;
    rarities.data = {entry};
    RecordingCheckLogger logger;
    EXPECT_TRUE(CrewMemberSanityCheck::DoSanityCheck(rarities, logger));
    EXPECT_TRUE(logger.entries.empty());

    EXPECT_FALSE(CrewMemberSanityCheck::DoSanityCheck(CrewMemberCharacterConfigList(), logger));
    EXPECT_FALSE(CrewMemberSanityCheck::DoSanityCheck(CrewMemberNamesConfigList(), logger));
    EXPECT_THAT(logger.Messages(), ElementsAre("Character List is empty!", "Name List is empty!"));
}

}  // namespace
