/*
 * Works out how strongly the timed boosts of one effect act and how long they last. The factor and
 * duration reads go through `ensureCache`, which rebuilds the cached fields in one pass over the
 * boost kinds when they are stale. The group queries bypass that cache and test the entries at the
 * caller's time instead. Both paths count a kind granted by an owned premium product as active
 * without a stored entry.
 */
#include "game/boosts/global_boost_effect_manager.h"

#include <cmath>
#include <optional>

#include "foundation/time_util.h"
#include "game/boosts/premium_boost_manager.h"
#include "game/economy/time_manager.h"
#include "statedb/transaction_db_manager.h"

namespace {

// A premium window ends about 365 days from now, so a stored boost of the same group with less
// time left still decides the shortest duration.
constexpr engine::TimeSpan PremiumBoostReach{365 * engine::TicksPerDay};

bool IsPremiumGranted(GlobalBoostTypes type) {
    return GlobalBoostTypesExtension::IsPremiumBoost(type) &&
           PremiumBoostManager::Instance().HasBoost(GlobalBoostTypesExtension::GetMatchingPremiumBoostType(type));
}

// Keeps the shorter of a found duration and `remaining`.
void TakeShorter(std::optional<engine::TimeSpan>& found, engine::TimeSpan remaining) {
    // An empty `found` means no candidate yet; starting from a zero span instead would beat every
    // real duration.
    if (!found || remaining < *found) found = remaining;
}

// The entry a kind counts with now: a premium-granted kind runs from a year before to a year after
// `now` (whole seconds); any other kind has its stored entry, or none.
std::optional<TowersBoostsEntry> EffectiveBoostEntry(GlobalBoostTypes type, engine::DateTime now) {
    if (IsPremiumGranted(type)) {
        return TowersBoostsEntry(type, TimeUtil::FromUnixtime(TimeUtil::ToUnixtime(now - PremiumBoostReach)),
                                 TimeUtil::FromUnixtime(TimeUtil::ToUnixtime(now + PremiumBoostReach)));
    }
    const TowersBoostsEntry* stored = TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(type);
    if (!stored) return std::nullopt;
    return *stored;
}

}  // namespace

// Factors are added, not multiplied: an active Boost_x2_Ad and Boost_x5_Item give a credits factor
// of 2 + 5 = 7 and an item factor of 5. The time is read once, so the kinds are judged against the
// same moment.
void GlobalBoostEffectManager::ensureCache() {
    if (!dirty) return;
    const engine::DateTime now = TimeManager::UtcNow();
    const float old = cachedFactor;
    cachedFactor = 0;
    cachedItemFactor = 0;
    std::optional<engine::TimeSpan> item;
    std::optional<engine::TimeSpan> ad;
    std::optional<engine::TimeSpan> bonus;
    for (const GlobalBoostTypes type : AllGlobalBoostTypes) {
        if (GlobalBoostTypesExtension::GetBoostEffect(type) != effect) continue;
        const std::optional<TowersBoostsEntry> entry = EffectiveBoostEntry(type, now);
        if (!entry || !entry->IsActive(now)) continue;
        const engine::TimeSpan remaining = entry->EndTime() - now;
        const float factor = GlobalBoostTypesExtension::GetBoostFactor(type);
        cachedFactor += factor;
        if (GlobalBoostTypesExtension::IsItemBoost(type)) {
            cachedItemFactor += factor;
            TakeShorter(item, remaining);
        }
        // The groups can overlap: Boost_VipShip_BonusAd is both an ad and a bonus boost, so its
        // remaining time feeds both durations.
        if (GlobalBoostTypesExtension::IsAdBoost(type)) TakeShorter(ad, remaining);
        if (GlobalBoostTypesExtension::IsBonusBoost(type)) TakeShorter(bonus, remaining);
    }
    cachedItemBoostDuration = item.value_or(engine::TimeSpan{});
    cachedAdBoostDuration = ad.value_or(engine::TimeSpan{});
    cachedBonusBoostDuration = bonus.value_or(engine::TimeSpan{});
    // The cached fields are already written here, so a handler sees the new values. A nested
    // recomputation compares the new sum with itself and stays silent. Only the sum counts: one x2
    // boost replacing another, or a longer duration alone, raises nothing.
    if (std::fabs(old - cachedFactor) > 0.01f) BoostsUpdated.Invoke();
    dirty = false;
}

float GlobalBoostEffectManager::BoostFactor() {
    ensureCache();
    return cachedFactor;
}

float GlobalBoostEffectManager::ItemBoostFactor() {
    ensureCache();
    return cachedItemFactor;
}

engine::TimeSpan GlobalBoostEffectManager::ItemBoostDuration() {
    ensureCache();
    return cachedItemBoostDuration;
}

engine::TimeSpan GlobalBoostEffectManager::AdBoostDuration() {
    ensureCache();
    return cachedAdBoostDuration;
}

engine::TimeSpan GlobalBoostEffectManager::BonusDuration() {
    ensureCache();
    return cachedBonusBoostDuration;
}

engine::TimeSpan GlobalBoostEffectManager::BoostDuration() {
    ensureCache();
    std::optional<engine::TimeSpan> shortest;
    for (const engine::TimeSpan duration : {cachedItemBoostDuration, cachedAdBoostDuration, cachedBonusBoostDuration}) {
        // Zero stands for a group without an active boost and must not win the minimum: item 0, ad
        // 30 min and bonus 10 min give 10 min.
        if (duration > engine::TimeSpan{}) TakeShorter(shortest, duration);
    }
    return shortest.value_or(engine::TimeSpan{});
}

bool GlobalBoostEffectManager::OnlyAdBoostActive() {
    ensureCache();
    return cachedItemBoostDuration <= engine::TimeSpan{} && cachedAdBoostDuration > engine::TimeSpan{};
}

// The group test is passed in as a predicate, so the three queries below share one loop. It stops
// at the first active kind, and neither reads nor refreshes the cached fields.
template <class InGroup>
bool GlobalBoostEffectManager::IsGroupActive(engine::DateTime time, InGroup inGroup) const {
    for (const GlobalBoostTypes type : AllGlobalBoostTypes) {
        if (GlobalBoostTypesExtension::GetBoostEffect(type) != effect || !inGroup(type)) continue;
        if (IsPremiumGranted(type)) return true;
        const TowersBoostsEntry* stored = TransactionDBManager::Instance().Towers().GlobalBoosts().GetBoost(type);
        if (stored && stored->IsActive(time)) return true;
    }
    return false;
}

bool GlobalBoostEffectManager::IsAdBoostActive(engine::DateTime time) const {
    return IsGroupActive(time, GlobalBoostTypesExtension::IsAdBoost);
}

bool GlobalBoostEffectManager::IsItemBoostActive(engine::DateTime time) const {
    return IsGroupActive(time, GlobalBoostTypesExtension::IsItemBoost);
}

bool GlobalBoostEffectManager::IsBonusBoostActive(engine::DateTime time) const {
    return IsGroupActive(time, GlobalBoostTypesExtension::IsBonusBoost);
}
