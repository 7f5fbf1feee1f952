#pragma once
// The tower view of the tower scene: the floors of the current tower stacked from floor 1 at the
// bottom upwards, in a scroll area that opens at the bottom of the tower.
//
//   TowerUI* view = TowerUI::Build(kit, canvas);   // the scene's builder
//   view->SetBalancing(tower); view->updateFloorUI();   // the hub, at its start

#include <vector>

#include "engine/core/object_handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/tower/tower_view_hooks.h"
#include "ui/tower/floor_ui.h"

class UiKit;

class TowerUI final : public ITowerView {
public:
    // Width of the floor widgets and the margin below floor 1 and above the top floor.
    static constexpr float FloorWidth = 440;
    static constexpr float Margin = 40;

    // Builds the view filling `parent`: its scroll area and the empty floor layer.
    static TowerUI* Build(const UiKit& kit, engine::Object* parent);

    const TowerBalancing* balancing = nullptr;
    engine::ComponentHandle<engine::RectTransform> floorLayer;
    engine::ComponentHandle<engine::ScrollView> scrollRect;

    // ITowerView
    const TowerBalancing* Balancing() const override { return balancing; }
    void SetBalancing(const TowerBalancing* tower) override { balancing = tower; }
    // One widget per floor of the balancing, floor 1 lowest, each showing the floor as the LIVE
    // Towers partition holds it; the view then shows the bottom of the tower.
    void updateFloorUI() override;
    ShipProgressByFloor GetProgress() const override;
    void SetProgress(TowersTowerSuspendState state) override;
    engine::RectTransform* FloorLayer() const override { return floorLayer.Get(); }
    void SetScrolling(bool enabled) override;

    // The floor widgets built, floor 1 first.
    std::vector<FloorUI*> Floors() const;

private:
    std::vector<engine::ComponentHandle<FloorUI>> floors;
};
