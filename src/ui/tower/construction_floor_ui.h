#pragma once
// The floor under construction at the top of the claimed floors: it offers the next floor for
// its claim price and makes the claim record. Its button is "claim_<floor>".

#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"

struct TowerBalancing;

class ConstructionFloorSubUI : public engine::Component {
public:
    engine::Event<> ButtonClicked;

    engine::ComponentHandle<StatefulButton> ClaimButton;
    engine::ComponentHandle<LocalizableText> CostLabel;

    void SetCost(double cost);
    void SetButtonState(bool enabled);
    void SetButtonId(const std::string& id);
    void OnShow();
    void OnHide();

private:
    engine::Subscription claimClick;
};

class ConstructionFloorUI : public Poolable {
public:
    static Logger log;

    engine::ComponentHandle<ConstructionFloorSubUI> subUI;

    void Init(std::int32_t offeredFloor, const TowerBalancing* towerBalancing);
    std::int32_t FloorId() const { return floorId; }

    void OnPooledInit() override;
    void OnPooledRelease() override;

protected:
    void OnUpdate(double deltaSeconds) override;

private:
    // The claim price of the offered floor; infinite when the tower has no such floor.
    double Cost() const;
    void updateUI();
    void onClaimButton();

    std::int32_t floorId = 0;
    const TowerBalancing* balancing = nullptr;
    std::int32_t shownFloor = -1;
    double shownCost = -1;
    engine::Subscription claimClicked;
};
