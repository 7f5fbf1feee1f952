#pragma once
// The roof of the tower column: the tower's income per second and its fleet, and the shop button
// ("roof_shop").

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/poolable.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"

#include <cstdint>

struct TowerBalancing;
struct FloorUpgradeMessage;

class RoofFloorUI : public Poolable {
public:
    engine::ComponentHandle<LocalizableText> income;
    engine::ComponentHandle<LocalizableText> fleet;
    engine::ComponentHandle<LocalizableText> zone;
    engine::ComponentHandle<SimpleButton> shopButton;

    void SetBalancing(const TowerBalancing* towerBalancing);
    // Ships bought over every floor of the tower.
    std::int32_t FleetSize() const;

    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void UpdateIncome();
    void UpdateFleet();
    void OnFloorUpgrade(const FloorUpgradeMessage& message);

    const TowerBalancing* balancing = nullptr;
    // The income shown, so a frame with the same income builds no text.
    double shownIncome = -1;
    engine::Subscription upgrades;
    engine::Subscription shopClick;
};
