#pragma once
// The VIP floor: one dock with the tower's VIP ship ("ship_-1_0"), which serves itself, and the
// time left on a VIP ship won through a bonus ad.

#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/system/geometry.h"
#include "engine/ui/rect_transform.h"
#include "foundation/poolable.h"
#include "foundation/sanity_check_logger.h"
#include "statedb/partitions/towers_suspend_state.h"
#include "ui/framework/localizable_text.h"

struct TowerBalancing;
struct FloorUpgradeMessage;
class FloorDockUI;
class FlyingShipUI;

class VipFloorUI : public Poolable {
public:
    std::vector<engine::Vec2> dockPositions;
    engine::ComponentHandle<engine::RectTransform> dockLayer;
    engine::ComponentHandle<engine::RectTransform> shipLayer;
    FloorDockUI* dockTemplate = nullptr;
    engine::ComponentHandle<LocalizableText> durationText;
    engine::ObjectHandle durationContainer;

    ~VipFloorUI() override;

    void Init(const TowerBalancing* towerBalancing);
    std::int32_t DockCount() const { return static_cast<std::int32_t>(dockPositions.size()); }
    FloorDockUI* Dock() const;
    std::vector<float> GetShipProgress() const;
    void SetShipProgress(const TowersTowerFloorSuspendState& state);
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    void updateUI();
    void Unsubscribe();
    void OnFloorUpgrade(const FloorUpgradeMessage& message);

    const TowerBalancing* balancing = nullptr;
    FlyingShipUI* shipTemplate = nullptr;
    std::vector<engine::ComponentHandle<FloorDockUI>> dockObjects;
    engine::Subscription premiumBoosts;
    engine::Subscription globalBoosts;
    engine::Subscription upgrades;
    // The bonus time on show; the label is written only when the shown text changes.
    std::string shownDuration;
};
