#pragma once
// The bar at the bottom of the tower scene: shop, inventory, double-income boost and tower map.
// Each button acts only while the tower hub exists.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "ui/framework/stateful_button.h"

class BottomHudUI final : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> shopButton;
    engine::ComponentHandle<StatefulButton> inventoryButton;
    engine::ComponentHandle<StatefulButton> boostButton;
    engine::ComponentHandle<StatefulButton> mapButton;

protected:
    void OnStart() override;

private:
    void OnShop(StatefulButton&);
    void OnInventory(StatefulButton&);
    void OnBoost(StatefulButton&);
    void OnMap(StatefulButton&);
};
