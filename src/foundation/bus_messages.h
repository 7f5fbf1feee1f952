#pragma once
// The messages of the event buses: plain records, filled and posted in one go, never kept by a
// bus. The tower's messages travel on the bus of the tower scene's hub, posted only while a
// tower scene exists; `NonConsumablesUpdatedMessage` travels on `GlobalEventBus`.

#include <cstdint>
#include <string>

struct FloorUpgradeMessage {
    std::string towerId;
    std::int32_t floorId = 0;
};

struct FloorClaimMessage {
    std::string towerId;
    std::int32_t floorId = 0;
};

struct FloorResearchMessage {
    std::string towerId;
    std::int32_t floorId = 0;
};

struct ShipBoughtMessage {
    std::string towerId;
    std::int32_t floorId = 0;
};

// The flight states of a ship widget of the tower view.
enum class FlyingShipState : std::int32_t { Disabled = 0, FlyIn = 1, Hover = 2, Unload = 3, FlyOut = 4, Wait = 5, Static = 6 };

struct FlyingShipStateChangedMessage {
    std::string shipId;  // the ship widget's interface id
    FlyingShipState state = FlyingShipState::Disabled;
};

struct PlayerLevelChangedMessage {};

struct NonConsumablesUpdatedMessage {};
