/*
 * Holds the balances, computes energy on demand and keeps the deposits by id. Energy is a stored
 * value plus the time it refers to; reads add what has regenerated since, and nothing is written
 * until SetEnergy. Deposits arrive from JSON as a list, and the first lookup turns that list into
 * an index. From then on the index is the content and the list is stale, so blob code goes through
 * Lookup and JSON output picks whichever of the two is current.
 */
#include "statedb/partitions/inventory_currencies.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "foundation/time_util.h"
#include "statedb/partitions/blob_reading.h"

namespace {

// Energy comes from disk and from the network, so it may be anything a float can hold; the whole
// units are held to the int32 range, and a value that is not a number counts as none.
std::int32_t WholeUnits(float value) {
    if (std::isnan(value)) return 0;
    const float floored = std::floor(value);
    // The int32 maximum becomes 2147483648 as a float, one above the real limit. The bounds
    // therefore have to be tested with equality included, because converting a float outside the
    // int32 range is undefined.
    if (floored <= static_cast<float>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (floored >= static_cast<float>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(floored);
}

}  // namespace

engine::DateTime InventoryCurrencies::CreditsTimestamp() const { return TimeUtil::FromUnixtime(creditsTimestamp); }

void InventoryCurrencies::SetCredits(double credits, engine::DateTime time) {
    creditsValue = credits;
    creditsTimestamp = TimeUtil::ToUnixtime(time);
}

float InventoryCurrencies::GetEnergyPrecise(engine::DateTime time) const {
    const auto max = static_cast<float>(maxEnergyRestore);
    if (energyValue >= max) return std::floor(energyValue);
    const double elapsed = (time.ToUniversalTime() - TimeUtil::FromUnixtime(energyTimestamp)).TotalSeconds();
    // A time before the stored one counts as no time passed, so a clock set back cannot lower the
    // energy.
    const float seconds = elapsed > 0 ? static_cast<float>(elapsed) : 0.0f;
    // With one unit per 1800 seconds, a stored 3.5 reads as 4 after 900 seconds and stays at 5
    // after two hours.
    return std::min(energyValue + seconds * energyRestorePerSecond, max);
}

std::int32_t InventoryCurrencies::GetEnergy(engine::DateTime time) const { return WholeUnits(GetEnergyPrecise(time)); }

engine::TimeSpan InventoryCurrencies::GetTimeToNextEnergy(engine::DateTime time) const {
    const float precise = GetEnergyPrecise(time);
    // The comparison is negated so that an energy that is not a number also ends here, with a zero
    // wait.
    if (!(precise < static_cast<float>(maxEnergyRestore))) return {};
    // The part missing to the next whole unit, divided by the rate: at 3.25 energy 0.75 is
    // missing, which takes 1350 seconds. At exactly 3 the wait is the full 1800.
    const float seconds = (std::floor(precise) - precise + 1.0f) / energyRestorePerSecond;
    // An infinite stored energy leaves no finite wait.
    if (!std::isfinite(seconds)) return {};
    return engine::TimeSpan::FromSeconds(seconds);
}

float InventoryCurrencies::CalculateModifyEnergy(float amount, engine::DateTime time) const {
    const float value = GetEnergyPrecise(time) + amount;
    // 4.5 plus 3 gives 7 because the fraction is dropped above the maximum, while 3.5 plus 1 stays
    // 4.5 and goes on regenerating.
    return value > static_cast<float>(maxEnergyRestore) ? std::floor(value) : value;
}

void InventoryCurrencies::SetEnergy(float energy, engine::DateTime time) {
    const std::int32_t seconds = TimeUtil::ToUnixtime(time);
    if (seconds <= energyTimestamp) return;
    energyValue = energy;
    energyTimestamp = seconds;
}

InventoryCurrencies::Index::Map& InventoryCurrencies::Lookup() const {
    // Deposits without an id are left out, and of several with the same id the first one counts.
    // ValidateJson refuses both cases beforehand, so a list that passed it loses nothing here.
    return spaceCashDepositLookup.Get([this](Index::Map& map) {
        for (const auto& deposit : spaceCashDepositEntries) {
            if (deposit.id) map.TryInsert(*deposit.id, deposit.amount);
        }
    });
}

void InventoryCurrencies::DepositDailyReward(const std::string& id, std::int32_t amount) {
    auto* stored = Lookup().TryInsert(id, 0).first;
    *stored = WrappingAdd(*stored, amount);
}

void InventoryCurrencies::WithdrawDailyReward(const std::string& id) { Lookup().Erase(id); }

std::int32_t InventoryCurrencies::GetDepositAmount(const std::string& id) const {
    const auto* amount = Lookup().Find(id);
    return amount ? *amount : 0;
}

std::int32_t InventoryCurrencies::GetTotalDepositAmount() const {
    std::int32_t total = 0;
    Lookup().ForEach([&](const std::string&, std::int32_t amount) { total = WrappingAdd(total, amount); });
    return total;
}

void InventoryCurrencies::Serialize(DataStream& stream) const {
    // Taking the index first makes sure that deposits loaded from JSON reach the blob even if
    // nobody has looked one up yet.
    const auto& map = Lookup();
    stream.Write(std::int32_t{4});
    stream.Write(creditsValue);
    stream.Write(creditsTimestamp);
    stream.Write(spaceCash);
    stream.Write(microChips);
    stream.Write(energyValue);
    stream.Write(energyTimestamp);
    stream.Write(static_cast<std::int32_t>(map.Size()));
    map.ForEach([&](const std::string& id, std::int32_t amount) {
        stream.Write(std::string_view(id));
        stream.Write(amount);
    });
}

void InventoryCurrencies::Deserialize(DataStream& stream) {
    // The index is built before reading, so a blob older than version 4, which has no deposits,
    // leaves the present ones in place.
    auto& map = Lookup();
    const auto version = ReadKnownVersion(stream, 1, 4, "Unknown Inventory/Currencies data blob version: ");
    if (!version) return;
    creditsValue = stream.ReadDouble();
    creditsTimestamp = stream.ReadInt();
    if (*version >= 2) spaceCash = stream.ReadInt();
    if (*version >= 3) {
        microChips = stream.ReadInt();
        energyValue = stream.ReadFloat();
        energyTimestamp = stream.ReadInt();
    }
    if (*version >= 4) {
        map.Clear();
        const auto count = ReadElementCount(stream, 1 + sizeof(std::int32_t));
        for (std::int32_t i = 0; count && i < *count && !stream.Failed(); ++i) {
            // The key is dereferenced only after the stream check below, since a failed read need
            // not give one.
            const auto id = ReadKey(stream);
            const std::int32_t amount = stream.ReadInt();
            // The writer writes the index, so an id named twice means the blob is damaged.
            if (!stream.Failed() && !map.TryInsert(*id, amount).second) stream.MarkFailed();
        }
    }
}

std::vector<DepositEntry> InventoryCurrencies::DepositsForJson() const {
    // Without an index the list is still exactly what was loaded, so it is written back unchanged.
    const auto* map = spaceCashDepositLookup.IfBuilt();
    if (!map) return spaceCashDepositEntries;
    std::vector<DepositEntry> list;
    map->ForEach([&](const std::string& id, std::int32_t amount) { list.push_back({id, amount}); });
    return list;
}

// Checks the list and not the index, so it belongs right after parsing, when VisitFields has just
// replaced the list and reset the index.
std::string InventoryCurrencies::ValidateJson() const {
    std::set<std::string> seen;
    for (const auto& deposit : spaceCashDepositEntries) {
        if (!deposit.id) return "currencies.spaceCashDepositEntries: a deposit has a null id";
        if (!seen.insert(*deposit.id).second) {
            return "currencies.spaceCashDepositEntries: deposit \"" + *deposit.id + "\" is named twice";
        }
    }
    return {};
}
