#pragma once
// What the player can spend: the credits balance as of the last record that carried one, the
// premium currency SpaceCash, microchips, regenerating energy and premium currency deposited for
// later collection.

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "statedb/partitions/insertion_ordered_map.h"
#include "statedb/partitions/wrapping_math.h"

class JsonFieldWriter;

struct DepositEntry {
    NullableString id;  // the deposit's key (the VIP logic uses the subscription product id)
    std::int32_t amount = 0;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("id", id);
        fields("amount", amount);
    }
};

class InventoryCurrencies {
public:
    double Credits() const { return creditsValue; }
    engine::DateTime CreditsTimestamp() const;
    // Stores the balance and the time it refers to, unconditionally.
    void SetCredits(double credits, engine::DateTime time);

    std::int32_t SpaceCash() const { return spaceCash; }
    void AddSpaceCash(std::int32_t amount) { spaceCash = WrappingAdd(spaceCash, amount); }
    // Subtracts without any check: callers test the balance first.
    void UseSpaceCash(std::int32_t amount) { spaceCash = WrappingSub(spaceCash, amount); }
    std::int32_t MicroChips() const { return microChips; }
    void AddMicroChips(std::int32_t amount) { microChips = WrappingAdd(microChips, amount); }
    void UseMicroChips(std::int32_t amount) { microChips = WrappingSub(microChips, amount); }

    // One unit per 30 minutes, up to 5 units.
    float EnergyRestorePerSecond() const { return energyRestorePerSecond; }
    std::int32_t MaxEnergyRestore() const { return maxEnergyRestore; }
    // The energy at `time`, fractions included: the stored value plus what regenerated since its
    // time, capped at the maximum. A stored value at or above the maximum does not regenerate and
    // reads without its fraction.
    float GetEnergyPrecise(engine::DateTime time) const;
    std::int32_t GetEnergy(engine::DateTime time) const;
    // Until the next whole unit; zero at or above the maximum.
    engine::TimeSpan GetTimeToNextEnergy(engine::DateTime time) const;
    // The energy after adding `amount` at `time`; above the maximum it is rounded down, not capped.
    float CalculateModifyEnergy(float amount, engine::DateTime time) const;
    // Stores the value and its time when the time, in whole seconds, is later than the stored
    // one; a second change within the same second has no effect.
    void SetEnergy(float energy, engine::DateTime time);
    // The time of the stored energy value, in whole seconds since the epoch.
    std::int32_t EnergyTimestamp() const { return energyTimestamp; }

    // Adds to the deposit of the id, creating it when missing.
    void DepositDailyReward(const std::string& id, std::int32_t amount);
    // Removes the deposit of the id; the caller pays it out.
    void WithdrawDailyReward(const std::string& id);
    std::int32_t GetDepositAmount(const std::string& id) const;
    std::int32_t GetTotalDepositAmount() const;

    // Blob version 4: the six scalars, then the deposits of the index in its order.
    void Serialize(DataStream& stream) const;
    void Deserialize(DataStream& stream);
    void Draw() {}

    // Empty when the JSON form can be used; otherwise what is wrong with it. A deposit id named
    // twice has no single amount, so such a list is refused.
    std::string ValidateJson() const;

    template <class Fields>
    void VisitFields(Fields& fields) {
        fields("creditsValue", creditsValue);
        fields("creditsTimestamp", creditsTimestamp);
        fields("spaceCash", spaceCash);
        fields("microChips", microChips);
        fields("energyValue", energyValue);
        fields("energyTimestamp", energyTimestamp);
        if constexpr (std::is_same_v<Fields, JsonFieldWriter>) {
            fields("spaceCashDepositEntries", DepositsForJson());
        } else {
            fields("spaceCashDepositEntries", spaceCashDepositEntries);
            spaceCashDepositLookup.Reset();
        }
    }

private:
    using Index = LazyIndex<std::string, std::int32_t>;
    Index::Map& Lookup() const;
    std::vector<DepositEntry> DepositsForJson() const;

    double creditsValue = 0;
    std::int32_t creditsTimestamp = 0;
    std::int32_t spaceCash = 0;
    std::int32_t microChips = 0;
    float energyValue = 0;
    std::int32_t energyTimestamp = 0;
    float energyRestorePerSecond = 1.0f / 1800.0f;
    std::int32_t maxEnergyRestore = 5;
    std::vector<DepositEntry> spaceCashDepositEntries;
    Index spaceCashDepositLookup;
};
