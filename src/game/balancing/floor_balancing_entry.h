#pragma once
// One level of a floor: what reaching it costs and what its ships produce there.

#include <cstdint>

#include "engine/assets/asset_reader.h"
#include "foundation/generic_list.h"

struct FloorBalancingEntry {
    double cost = 0;            // credits to reach this level; at level 1 the price of claiming the floor
    double productionRate = 0;  // credits per ship round
    double productionTime = 0;  // seconds per ship round
    std::int32_t shipCount = 0; // docks available at this level

    double Cost() const { return cost; }
    double ProductionRate() const { return productionRate; }
    double ProductionTime() const { return productionTime; }
    std::int32_t ShipCount() const { return shipCount; }

    void Set(double newCost, double newProductionRate, double newProductionTime, std::int32_t newShipCount) {
        cost = newCost;
        productionRate = newProductionRate;
        productionTime = newProductionTime;
        shipCount = newShipCount;
    }

    void Read(engine::AssetReader& reader) {
        reader.Field("cost", cost);
        reader.Field("productionRate", productionRate);
        reader.Field("productionTime", productionTime);
        reader.Field("shipCount", shipCount);
    }
};

class FloorBalancingEntryList : public GenericList<FloorBalancingEntry> {};
