#pragma once
// A claimed floor of the tower view and its parts: the floor number, the level with its upgrade
// button and the progress towards the floor's next feature, the income (or pilot-missing) line,
// the hangar button, and one dock with a ship per ship slot the floor has unlocked or bought.
// The upgrade button makes the floor-upgrade record.
//
//   FloorUI* floor = pools.GetObject(floorTemplate)->GetComponent<FloorUI>();
//   floor->Init(floorId, &tower);

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/rect_transform.h"
#include "engine/system/geometry.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "foundation/sanity_check_logger.h"
#include "statedb/partitions/towers_suspend_state.h"
#include "ui/framework/detailed_progress_bar.h"
#include "ui/framework/i_highlightable_ui.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

struct TowerBalancing;
struct FloorBalancing;
struct FloorUpgradeMessage;
class FloorDockUI;
class FlyingShipUI;
class OneTimePoolableAnim;
class OneTimePoolableTextAnim;

class DefaultFloorFloorCounterUI : public engine::Component {
public:
    engine::ComponentHandle<LocalizableText> floorCounter;

    void SetFloorCount(const std::string& text);
};

// The level, upgrade and hangar part of a floor.
class DefaultFloorFloorUI : public engine::Component {
public:
    engine::Event<> HangarButtonClicked;
    engine::Event<> UpgradeButtonClicked;

    engine::ComponentHandle<LocalizableText> levelCounter;
    engine::ComponentHandle<DetailedProgressBar> upgradeProgress;
    engine::ComponentHandle<StatefulButton> upgradeButton;
    engine::ComponentHandle<StatefulButton> hangarButton;
    engine::ComponentHandle<LocalizableText> upgradeText;
    engine::ObjectHandle maxText;
    engine::ComponentHandle<engine::RectTransform> animLayer;
    OneTimePoolableAnim* upgradeAnim = nullptr;
    OneTimePoolableTextAnim* bonusAnim = nullptr;

    void OnShow();
    void OnHide();
    void InjectHangarClick();
    void SetFloorId(std::int32_t floorId);
    void SetLevel(std::int32_t level);
    void SetUpgradeButtonState(bool enabled);
    void SetUpgradeProgress(float min, float max, float current);
    void SetUpgradeCost(bool active, double cost);
    void PlayUpgradeAnim();
    void PlayBonusAnim(const std::string& text);

private:
    engine::Subscription upgradeClick;
    engine::Subscription hangarClick;
};

// The income line of a floor, or the warning that a bought ship has no pilot. The tutorial points
// at it as "floorinfo_<floor>".
class DefaultFloorFloorInfoUI : public engine::Component, public IHighlightableUI {
public:
    enum class FloorInfoMode { Income = 0, PilotMissing = 1 };

    std::string idPrefix;
    engine::ComponentHandle<LocalizableText> incomeLabel;
    engine::ObjectHandle incomeUI;
    engine::ObjectHandle noPilotUI;

    void SetFloorId(std::int32_t id);
    void SetMode(FloorInfoMode value);
    FloorInfoMode Mode() const { return mode; }
    void SetIncome(double value);

    // IHighlightableUI
    std::string InterfaceId() const override { return interfaceId; }
    void EnableHighlight() override {}
    void DisableHighlight() override {}
    void ShowUI() override;
    void HideUI() override;
    bool IsVisible() const override { return !isInvisible; }
    Vector3 Position() const override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ApplyMode();

    std::string interfaceId;
    bool registered = false;
    bool isInvisible = false;
    std::int32_t floorId = 0;
    FloorInfoMode mode = FloorInfoMode::Income;
};

class FloorUI : public Poolable {
public:
    static Logger log;

    engine::ComponentHandle<DefaultFloorFloorCounterUI> floorCounter;
    engine::ComponentHandle<DefaultFloorFloorUI> floorUI;
    engine::ComponentHandle<DefaultFloorFloorInfoUI> infoUI;
    std::vector<engine::Vec2> dockPositions;
    engine::ComponentHandle<engine::RectTransform> dockLayer;
    engine::ComponentHandle<engine::RectTransform> shipLayer;
    FloorDockUI* dockTemplate = nullptr;

    ~FloorUI() override;

    void Init(std::int32_t id, const TowerBalancing* towerBalancing);
    std::int32_t FloorId() const { return floorId; }
    std::int32_t DockCount() const { return static_cast<std::int32_t>(dockPositions.size()); }
    const std::vector<engine::ComponentHandle<FloorDockUI>>& Docks() const { return dockObjects; }

    std::vector<float> GetShipProgress() const;
    void SetShipProgress(const TowersTowerFloorSuspendState& state);

    // Reads the floor's record and balancing again and shows them.
    void updateUI();

    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    void OnPooledInit() override;
    void OnPooledRelease() override;

private:
    const FloorBalancing* Floor() const;
    void Unsubscribe();
    void updateButton();
    void updateDocks();
    void onButton();
    void onHangar();
    void onDockClicked(FloorDockUI& dock);
    void onFloorUpgrade(const FloorUpgradeMessage& message);
    void ReleaseDocks();

    const TowerBalancing* balancing = nullptr;
    std::int32_t floorId = 0;
    FlyingShipUI* shipTemplate = nullptr;
    std::vector<engine::ComponentHandle<FloorDockUI>> dockObjects;
    std::vector<engine::Subscription> dockClicks;
    engine::Subscription premiumBoosts;
    engine::Subscription globalBoosts;
    engine::Subscription upgradeClicked;
    engine::Subscription hangarClicked;
    engine::Subscription creditsChanged;
    engine::Subscription floorUpgrades;
};
