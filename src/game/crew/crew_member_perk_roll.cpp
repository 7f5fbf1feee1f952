/*
 * Turns random draws into a tier and its perks: the tier entry is chosen first, then its slots are
 * rolled in order, with the set of types already taken passed from slot to slot.
 */
#include "game/crew/crew_member_perk_roll.h"

#include <cmath>

#include "engine/system/random.h"

CrewMemberPerkSet CrewMemberPerkRoll::GenerateRandomPerks(const CrewMemberDropEntryList& rarities, std::int32_t& tier) {
    tier = 0;
    if (rarities.Count() == 0) return {};
    const float draw = engine::Random().NextFloat();
    const CrewMemberDropEntry* chosen = &rarities.data.front();
    float sum = 0;
    for (const CrewMemberDropEntry& entry : rarities) {
        sum += entry.chance;
        // Chances 0.7, 0.2 and 0.1 with a draw of 0.75: the sum 0.7 is too low, 0.9 is enough, so
        // the second entry is taken.
        if (draw <= sum) {
            chosen = &entry;
            break;
        }
    }
    tier = chosen->tier;
    return GeneratePerks(*chosen);
}

CrewMemberPerkSet CrewMemberPerkRoll::GeneratePerks(const CrewMemberDropEntry& entry) {
    CrewMemberPerkSet perks;
    std::set<CrewMemberPerkTypes> taken;
    for (const auto& slot : entry.perks) {
        if (!slot) continue;
        const std::optional<PerkPair> perk = GeneratePerk(*slot, taken);
        if (!perk) continue;
        taken.insert(perk->first);
        perks.push_back(*perk);
    }
    return perks;
}

std::optional<PerkPair> CrewMemberPerkRoll::GeneratePerk(const CrewMemberPerksConfig& slot,
                                                         const std::set<CrewMemberPerkTypes>& ignore) {
    std::vector<const CrewMemberPerkEntry*> candidates;
    float total = 0;
    for (const CrewMemberPerkEntry& entry : slot.perks) {
        if (ignore.contains(entry.type)) continue;
        candidates.push_back(&entry);
        total += entry.chance;
    }
    // Leaves before any draw, so a slot with nothing left to offer uses no random number.
    if (candidates.empty()) return std::nullopt;

    // Scaling by the remaining total keeps the proportions after types drop out: with 0.3 and 0.2
    // left, a draw of 0.8 gives target 0.4, past 0.3 and within 0.5, so the second is chosen.
    const float target = total * engine::Random().NextFloat();
    const CrewMemberPerkEntry* chosen = candidates.front();
    float sum = 0;
    for (const CrewMemberPerkEntry* candidate : candidates) {
        sum += candidate->chance;
        if (target <= sum) {
            chosen = candidate;
            break;
        }
    }
    return PerkPair{chosen->type, GenerateRandomValue(*chosen)};
}

float CrewMemberPerkRoll::GenerateRandomValue(const CrewMemberPerkEntry& entry) {
    // A percentage is held as a fraction, so it is scaled up for the rounding: 0.237 becomes 23.7,
    // then 24, then 0.24.
    const float value = engine::Random().NextFloatBetween(entry.minValue, entry.maxValue);
    // std::nearbyint rounds in the current mode, round-to-nearest-even unless someone changed it.
    if (CrewMemberPerkTypesExtension::isPercentage(entry.type)) return std::nearbyint(value * 100.0f) / 100.0f;
    return std::nearbyint(value);
}
