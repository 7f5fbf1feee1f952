#pragma once
// One tower's ships as the cycle rules of ShipHelper see them, for loops over every ship of a
// tower (the tower income per second, the offline simulation). The tower record is looked up once,
// each floor record once, each ship's crew in one walk, and the premium amounts and the timed
// ship-speed factor once, at the first cycle read. The numbers are ShipHelper's, bit for bit.
//
//   TowerShipReader reader(balancing, towers);
//   const TowerShipReader::Floor floor = reader.ReadFloor(floorId, *balancing.GetFloor(floorId));
//   const TowerShipReader::Cycle cycle = reader.OfflineCycle(floor, reader.ReadCrew(floor, shipIdx));
//
// It holds references into the LIVE partition and values of the boost caches: use it within one
// computation, not across frames or transactions.

#include <cstdint>
#include <optional>

#include "game/crew/crew_member_boost_helper.h"

struct FloorBalancing;
struct TowerBalancing;

class TowerShipReader {
public:
    // Looks the tower record up, registering an empty one when it is missing.
    TowerShipReader(const TowerBalancing& balancing, Towers& towers);

    struct Floor {
        const FloorBalancing& balancing;
        const TowersTowerFloor& record;
        double minimumDuration;  // the fly-in plus fly-out seconds of the floor's ship
    };
    // Looks the floor record up, registering an empty one when it is missing.
    Floor ReadFloor(std::int32_t floorId, const FloorBalancing& balancing);

    struct Cycle {
        double credits = 0;   // of one cycle
        double duration = 0;  // seconds, never below the floor's minimum
    };
    // The ship's crew and its perk sums, read once for the cycle operations below.
    ShipCrewPerks ReadCrew(const Floor& floor, std::int32_t shipIdx) const;
    Cycle OnlineCycle(const Floor& floor, const ShipCrewPerks& crew);
    Cycle OfflineCycle(const Floor& floor, const ShipCrewPerks& crew);
    // ShipHelper::GetShipIncomePerSecond: 0 without crew or without cycle length.
    double IncomePerSecond(const Floor& floor, const ShipCrewPerks& crew);

    TowersTower& Tower() { return tower; }

private:
    struct TowerWide {
        float onlineIncome;
        float offlineIncome;
        float shipSpeed;
        float speedBoost;
    };
    const TowerWide& Wide();

    TowersTower& tower;
    std::optional<TowerWide> wide;
};
