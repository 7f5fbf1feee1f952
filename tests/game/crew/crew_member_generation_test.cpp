#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>

#include "game/balancing/balancing_fixtures.h"
#include "game/crew/crew_member_characters.h"
#include "game/crew/crew_member_drop.h"
#include "game/crew/crew_member_names.h"
#include "game/crew/crew_member_perk_roll.h"
#include "game/crew/crew_member_sanity_check.h"
#include "game/crew/scripted_random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Perks = CrewMemberPerksConfig;

std::shared_ptr<const Perks> Slot(std::vector<CrewMemberPerkEntry> entries) {
    auto slot = std::make_shared<Perks>();
    slot->perks.data = std::move(entries);
    return slot;
}

CrewMemberDropEntry Rarity(std::int32_t tier, float chance, std::vector<std::shared_ptr<const Perks>> slots) {
    CrewMemberDropEntry entry;
    entry.tier = tier;
    entry.chance = chance;
    for (auto& slot : slots) entry.perks.push_back({"perks", std::move(slot)});
    return entry;
}

engine::AssetRef<CrewMemberCharacterConfig> Character(std::string id, CrewMemberSpecies species, CrewMemberGender gender) {
    auto character = std::make_shared<CrewMemberCharacterConfig>();
    character->id = id;
    character->species = species;
    character->gender = gender;
    return {id, character};
}

engine::AssetRef<CrewMemberNamesConfig> Names(CrewMemberSpecies species, CrewMemberGender gender,
                                               std::vector<std::string> names) {
    auto config = std::make_shared<CrewMemberNamesConfig>();
    config->species = species;
    config->gender = gender;
    config->names = std::move(names);
    return {"names", config};
}

// Two tiers; each perk slot offers Income, Duration and BonusLevel; an alien and two humans.
CrewMemberDropConfig SampleConfig() {
    const auto slot = Slot({{CrewMemberPerkTypes::Income, 0.5f, 0.1f, 0.3f},
                            {CrewMemberPerkTypes::Duration, 0.3f, -0.25f, 0.0f},
                            {CrewMemberPerkTypes::BonusLevel, 0.2f, 1.0f, 3.0f}});
    CrewMemberDropConfig config;
    config.costBase = 100;
    config.costFactor = 2;
    config.rarities.data = {Rarity(1, 0.5f, {slot}), Rarity(2, 0.5f, {slot, slot, slot})};
    config.characters.data = {Character("human_m", CrewMemberSpecies::Human, CrewMemberGender::Male),
                              Character("alien_f", CrewMemberSpecies::Alien, CrewMemberGender::Female),
                              Character("human_f", CrewMemberSpecies::Human, CrewMemberGender::Female)};
    config.names.data = {Names(CrewMemberSpecies::Human, CrewMemberGender::Male, {"Ben", "Tom"}),
                         Names(CrewMemberSpecies::Alien, CrewMemberGender::Female, {"Zix", "Quo", "Vel"}),
                         Names(CrewMemberSpecies::Human, CrewMemberGender::Female, {"Ava"})};
    return config;
}

TEST(CrewMemberDrop, HirePricesGrowByTheFactorUnlessAnExceptionIsListed) {
    CrewMemberDropConfig config;
    config.costBase = 100;
    config.costFactor = 2;
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 0), 100);
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 1), 100);
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 2), 200);
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 3), 400);

    config.costExceptions.data = {{3, 50}, {3, 70}, {1, 5}};
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 3), 50) << "the first pair of the number wins";
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 4), 800);
    EXPECT_EQ(CrewMemberDrop::GetCost(config, 0), 5) << "hire 0 is priced as hire 1";
}

TEST(CrewMemberDrop, TheTierDrawWalksTheChancesAndFallsBackToTheFirstEntry) {
    const auto slot = Slot({{CrewMemberPerkTypes::Income, 1.0f, 0.1f, 0.1f}});
    CrewMemberDropEntryList rarities;
    rarities.data = {Rarity(1, 0.5f, {slot}), Rarity(2, 0.4f, {slot})};
    struct Case {
        float draw;
        std::int32_t tier;
    };
    for (const Case c : {Case{0.2f, 1}, Case{0.5f, 1}, Case{0.6f, 2}, Case{0.9f, 2}, Case{0.95f, 1}}) {
        SCOPED_TRACE(c.draw);
        auto random = std::make_shared<ScriptedRandom>();
        random->floats = {c.draw, 0.0f, 0.0f};
        RandomScope scope(random);
        std::int32_t tier = -1;
        EXPECT_THAT(CrewMemberPerkRoll::GenerateRandomPerks(rarities, tier), ElementsAre(Pair(CrewMemberPerkTypes::Income, 0.1f)));
        EXPECT_EQ(tier, c.tier);
    }
}

TEST(CrewMemberDrop, EachPerkSlotDrawsOnlyAmongTheTypesNotTakenYet) {
    const CrewMemberDropConfig config = SampleConfig();
    auto random = std::make_shared<ScriptedRandom>();
    random->floats = {
        0.9f,        // tier 2: three slots
        0.1f, 0.5f,  // slot 1: 0.1 x 1.0 falls to Income; value 0.1 + 0.2 x 0.5 = 0.2
        0.0f, 0.5f,  // slot 2: Income is taken, Duration comes first; value -0.25 + 0.25 x 0.5 = -0.125 -> -0.12
        0.0f, 0.75f  // slot 3: only BonusLevel is left, whatever the draw; value 1 + 2 x 0.75 = 2.5 -> 2
    };
    RandomScope scope(random);
    std::int32_t tier = 0;
    const CrewMemberPerkSet perks = CrewMemberDrop::GenerateRandomPerks(config, tier);
    EXPECT_EQ(tier, 2);
    ASSERT_EQ(perks.size(), 3u);
    EXPECT_EQ(perks[0], PerkPair(CrewMemberPerkTypes::Income, 0.2f));
    EXPECT_EQ(perks[1], PerkPair(CrewMemberPerkTypes::Duration, -0.12f));
    EXPECT_EQ(perks[2], PerkPair(CrewMemberPerkTypes::BonusLevel, 2.0f));
}

TEST(CrewMemberDrop, PerkChancesAreScaledToTheRemainingCandidates) {
    const auto slot = Slot({{CrewMemberPerkTypes::Income, 0.6f, 0, 0},
                            {CrewMemberPerkTypes::Duration, 0.3f, 0, 0},
                            {CrewMemberPerkTypes::BonusLevel, 0.1f, 0, 0}});
    // Without Income the total is 0.4: a draw of 0.8 aims at 0.32, past Duration's 0.3.
    auto random = std::make_shared<ScriptedRandom>();
    random->floats = {0.8f, 0.0f, 0.7f, 0.0f};
    RandomScope scope(random);
    EXPECT_EQ(CrewMemberPerkRoll::GeneratePerk(*slot, {CrewMemberPerkTypes::Income})->first, CrewMemberPerkTypes::BonusLevel);
    EXPECT_EQ(CrewMemberPerkRoll::GeneratePerk(*slot, {CrewMemberPerkTypes::Income})->first, CrewMemberPerkTypes::Duration);
    EXPECT_FALSE(CrewMemberPerkRoll::GeneratePerk(
        *slot, {CrewMemberPerkTypes::Income, CrewMemberPerkTypes::Duration, CrewMemberPerkTypes::BonusLevel}));
}

TEST(CrewMemberDrop, ASlotWithNothingLeftToDrawAddsNoPerk) {
    const auto incomeOnly = Slot({{CrewMemberPerkTypes::Income, 1.0f, 0.1f, 0.1f}});
    auto random = std::make_shared<ScriptedRandom>();
    random->floats = {0.0f, 0.0f};
    RandomScope scope(random);
    EXPECT_THAT(CrewMemberPerkRoll::GeneratePerks(Rarity(1, 1.0f, {incomeOnly, incomeOnly})),
                ElementsAre(Pair(CrewMemberPerkTypes::Income, 0.1f)));

    std::int32_t tier = 5;
    EXPECT_TRUE(CrewMemberPerkRoll::GenerateRandomPerks(CrewMemberDropEntryList(), tier).empty());
    EXPECT_EQ(tier, 0);
}

TEST(CrewMemberDrop, PerkValuesRoundHalfToEvenToAPercentOrAWholeNumber) {
    struct Case {
        CrewMemberPerkTypes type;
        float drawn;
        float stored;
    };
    const Case cases[] = {
        {CrewMemberPerkTypes::Income, 0.12345f, 0.12f},   {CrewMemberPerkTypes::OfflineIncome, 0.125f, 0.12f},
        {CrewMemberPerkTypes::ExtraLootChance, 0.135f, 0.14f}, {CrewMemberPerkTypes::BonusLevel, 2.5f, 2.0f},
        {CrewMemberPerkTypes::BonusLevel, 3.5f, 4.0f},    {CrewMemberPerkTypes::BonusLevel, 2.6f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        auto random = std::make_shared<ScriptedRandom>();
        random->floats = {0.0f};
        RandomScope scope(random);
        // A range of one value, so the drawn value is exact.
        EXPECT_EQ(CrewMemberPerkRoll::GenerateRandomValue({c.type, 1.0f, c.drawn, c.drawn}), c.stored);
    }
}

TEST(CrewMemberDrop, NamesAreAFirstNameOfTheSpeciesAndGenderABlankAndAnInitial) {
    const CrewMemberDropConfig config = SampleConfig();
    auto random = std::make_shared<ScriptedRandom>();
    random->ints = {2, 10, 0};
    RandomScope scope(random);
    EXPECT_EQ(CrewMemberDrop::GenerateRandomName(config, CrewMemberSpecies::Alien, CrewMemberGender::Female), "Vel K.");
    EXPECT_EQ(CrewMemberDrop::GenerateRandomName(config, CrewMemberSpecies::Alien, CrewMemberGender::Male), " A.")
        << "no names for alien men: only the initial is drawn";
    EXPECT_EQ(CrewMemberNames::LastNames().front(), "A.");
    EXPECT_EQ(CrewMemberNames::LastNames().back(), "Z.");
    EXPECT_EQ(random->draws.size(), 3u) << "no first-name draw without names";
}

TEST(CrewMemberDrop, CharactersAreFoundByIdAndListedBySpeciesAndGender) {
    CrewMemberDropConfig config = SampleConfig();
    config.characters.data.push_back(Character("human_m", CrewMemberSpecies::Human, CrewMemberGender::Female));
    EXPECT_EQ(CrewMemberDrop::GetCharacterById(config, "human_m")->gender, CrewMemberGender::Male) << "the first of the id";
    EXPECT_EQ(CrewMemberDrop::GetCharacterById(config, "robot"), nullptr);
    EXPECT_THAT(CrewMemberCharacters::GetSpecies(config.characters),
                ElementsAre(CrewMemberSpecies::Human, CrewMemberSpecies::Alien));
    EXPECT_THAT(CrewMemberCharacters::GetGenders(config.characters, CrewMemberSpecies::Human),
                ElementsAre(CrewMemberGender::Male, CrewMemberGender::Female));

    auto random = std::make_shared<ScriptedRandom>();
    random->ints = {1};
    RandomScope scope(random);
    EXPECT_EQ(CrewMemberDrop::GetRandomCharacter(config)->id, "alien_f");
    EXPECT_EQ(CrewMemberDrop::GetRandomCharacter(CrewMemberDropConfig()), nullptr) << "no characters, no draw";
}

// A candidate as the hiring screen draws it: perks and tier, character, name for the character.
struct Candidate {
    std::int32_t tier = 0;
    CrewMemberPerkSet perks;
    std::string characterId;
    std::string name;
};

Candidate DrawCandidate(const CrewMemberDropConfig& config) {
    Candidate candidate;
    candidate.perks = CrewMemberDrop::GenerateRandomPerks(config, candidate.tier);
    const CrewMemberCharacterConfig* character = CrewMemberDrop::GetRandomCharacter(config);
    candidate.characterId = character->id;
    candidate.name = CrewMemberDrop::GenerateRandomName(config, character->species, character->gender);
    return candidate;
}

TEST(CrewMemberDrop, AHireDrawsInTheGivenOrderSoAScriptedSourceReproducesIt) {
    const CrewMemberDropConfig config = SampleConfig();
    auto random = std::make_shared<ScriptedRandom>();
    random->floats = {0.3f,          // tier 1: one slot
                      0.6f, 0.5f};   // 0.6 aims past Income's 0.5: Duration; value -0.125 -> -0.12
    random->ints = {2, 0, 7};        // human_f, "Ava", "H."
    RandomScope scope(random);
    const Candidate candidate = DrawCandidate(config);
    EXPECT_EQ(candidate.tier, 1);
    EXPECT_THAT(candidate.perks, ElementsAre(Pair(CrewMemberPerkTypes::Duration, -0.12f)));
    EXPECT_EQ(candidate.characterId, "human_f");
    EXPECT_EQ(candidate.name, "Ava H.");
    EXPECT_EQ(random->draws, (std::vector<std::string>{"float", "float", "float", "int", "int", "int"}));
}

TEST(CrewMemberDrop, TheSameSeedGivesTheSameHires) {
    const CrewMemberDropConfig config = SampleConfig();
    auto drawFive = [&](std::uint64_t seed) {
        RandomScope scope(std::make_shared<engine::SeededRandom>(seed));
        std::vector<std::string> hires;
        for (int i = 0; i < 5; ++i) {
            const Candidate c = DrawCandidate(config);
            std::string text = std::to_string(c.tier) + " " + c.characterId + " " + c.name;
            for (const auto& [type, value] : c.perks) text += " " + std::to_string(static_cast<int>(type)) + "=" + std::to_string(value);
            hires.push_back(text);
        }
        return hires;
    };
    const std::vector<std::string> first = drawFive(20240501);
    EXPECT_EQ(drawFive(20240501), first);
    EXPECT_NE(drawFive(7), first);
}

}  // namespace
