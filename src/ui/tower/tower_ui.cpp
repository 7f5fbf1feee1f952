#include "ui/tower/tower_ui.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/ui_kit.h"

TowerUI* TowerUI::Build(const UiKit& kit, engine::Object* parent) {
    engine::Object* root = kit.World().CreateObject("TowerUI", parent);
    engine::RectTransform::Ensure(*root).FillParent();
    root->AddComponent<engine::RectMask>();
    // An invisible surface under the floors, so a drag anywhere on the tower scrolls it.
    root->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    engine::ScrollView* scroll = root->AddComponent<engine::ScrollView>();
    scroll->arrowKeySpeed = 1.5f;

    engine::Object* layer = kit.World().CreateObject("FloorLayer", root);
    engine::RectTransform& layerRect = engine::RectTransform::Ensure(*layer);
    layerRect.SetAnchors({0, 0}, {1, 0});
    layerRect.SetPivot({0.5f, 0});
    layerRect.SetAnchoredPosition({0, 0});
    layerRect.SetSizeDelta({0, 0});
    scroll->SetContent(&layerRect);

    TowerUI* view = root->AddComponent<TowerUI>();
    view->floorLayer = engine::ComponentHandle<engine::RectTransform>(&layerRect);
    view->scrollRect = engine::ComponentHandle<engine::ScrollView>(scroll);
    return view;
}

void TowerUI::updateFloorUI() {
    engine::RectTransform* layer = floorLayer.Get();
    if (layer == nullptr) return;
    for (const auto& floor : floors) {
        if (FloorUI* widget = floor.Get()) GetObject().GetWorld().Destroy(&widget->GetObject());
    }
    floors.clear();
    if (balancing == nullptr) return;

    // A copy of the tower: looking floors up registers empty records, and LIVE changes only
    // through records.
    TowersTower tower = TransactionDBManager::Instance().Towers().GetTower(balancing->Id());
    const std::int32_t count = balancing->FloorCount();
    const float height = 2 * Margin + count * FloorUI::Height + (count > 0 ? (count - 1) * FloorUI::Gap : 0);
    layer->SetSizeDelta({0, height});
    const float x = (layer->Size().x - FloorWidth) / 2;

    UiKit kit(GetObject().GetWorld());
    for (std::int32_t floorId = 1; floorId <= count; ++floorId) {
        const FloorBalancing* floor = balancing->GetFloor(floorId);
        if (floor == nullptr) continue;
        const float y = height - Margin - floorId * FloorUI::Height - (floorId - 1) * FloorUI::Gap;
        FloorUI* widget = FloorUI::Build(kit, &layer->GetObject(), {x, y, FloorWidth, FloorUI::Height}, floorId, *floor,
                                         tower.GetFloor(floorId));
        floors.emplace_back(widget);
    }
    if (engine::ScrollView* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
}

ShipProgressByFloor TowerUI::GetProgress() const {
    ShipProgressByFloor progress;
    for (const FloorUI* floor : Floors()) {
        // A floor not claimed yet has no ships.
        if (floor->IsClaimed()) progress.InsertOrReplace(floor->FloorId(), floor->GetProgress());
    }
    return progress;
}

void TowerUI::SetProgress(TowersTowerSuspendState state) {
    for (FloorUI* floor : Floors()) floor->SetProgress(state.GetFloor(floor->FloorId()).GetProgress());
}

void TowerUI::SetScrolling(bool enabled) {
    if (engine::ScrollView* scroll = scrollRect.Get()) scroll->SetEnabled(enabled);
}

std::vector<FloorUI*> TowerUI::Floors() const {
    std::vector<FloorUI*> built;
    for (const auto& floor : floors) {
        if (FloorUI* widget = floor.Get()) built.push_back(widget);
    }
    return built;
}
