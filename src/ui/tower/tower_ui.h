#pragma once
// The tower view of the tower scene: one scrolling column with the roof on top, the bot floor, the
// floor under construction, the VIP floor while it applies, the claimed floors from the highest
// down to floor 1, the basement, and the layer of flying credit texts. The widgets come from the
// templates the tower balancing names, through the object pool, on first need, and stay for the
// scene; only the construction and VIP widgets go back when they stop applying. The column opens
// scrolled to its bottom, so the lowest floors are in view.
//
//   TowerUI* view = TowerUI::Build(kit, canvas);          // the scene's builder
//   view->SetBalancing(tower); view->updateFloorUI();     // the hub, at its start

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "foundation/logger.h"
#include "game/tower/tower_view_hooks.h"
#include "ui/tower/basement_floor_ui.h"
#include "ui/tower/bot_floor_ui.h"
#include "ui/tower/construction_floor_ui.h"
#include "ui/tower/floor_ui.h"
#include "ui/tower/roof_floor_ui.h"
#include "ui/tower/vip_floor_ui.h"

class UiKit;
struct FloorClaimMessage;
struct FloorResearchMessage;

class TowerUI final : public ITowerView {
public:
    static Logger log;

    // Space kept clear under the column for the bottom HUD, in the tower canvas's units.
    static constexpr float BottomOffset = 155;

    // Builds the view filling `parent`, which holds the tower canvas: its scroll area, the empty
    // floor layer and the credits-effects layer.
    static TowerUI* Build(const UiKit& kit, engine::Object* parent);

    // The column's scale for a floor layer `layerWidth` wide: (width - margin) / the reference
    // width, to two decimals.
    static float WidthScale(float layerWidth, float margin, float referenceWidth);

    engine::ComponentHandle<engine::ScrollView> scrollRect;
    engine::ComponentHandle<engine::RectTransform> floorLayer;
    engine::ComponentHandle<engine::RectTransform> creditsFXLayer;
    float towerLeftMargin = 0;
    // The width the column's widgets were laid out for: the tower canvas's reference width.
    float referenceWidth = 540;
    const TowerBalancing* balancing = nullptr;

    // ITowerView
    const TowerBalancing* Balancing() const override { return balancing; }
    void SetBalancing(const TowerBalancing* tower) override { balancing = tower; }
    void updateFloorUI() override;
    ShipProgressByFloor GetProgress() const override;
    void SetProgress(TowersTowerSuspendState state) override;
    engine::RectTransform* FloorLayer() const override { return floorLayer.Get(); }
    void SetScrolling(bool enabled) override;

    void InitWithBalancing(const TowerBalancing* tower);
    // The highest floor of the column: the last one, counting up from 1, that is claimed or has
    // finished its research; 0 when floor 1 is neither.
    std::int32_t HighestUnlockedFloor() const;

    // The default floor widgets built so far, by floor id.
    const std::map<std::int32_t, engine::ComponentHandle<FloorUI>>& Floors() const { return floors; }
    FloorUI* Floor(std::int32_t floorId) const;
    RoofFloorUI* Roof() const { return roofFloorUI.Get(); }
    BotFloorUI* Bot() const { return botFloorUI.Get(); }
    ConstructionFloorUI* Construction() const { return constructionFloorUI.Get(); }
    VipFloorUI* Vip() const { return vipFloorUI.Get(); }
    BasementFloorUI* Basement() const { return basementFloorUI.Get(); }
    // How often the column was laid out; a layout costs a pass over the tower's floors, so tests
    // and the benchmark watch that only shape changes cause one.
    int LayoutPasses() const { return layoutPasses; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void setLeftMargin(float margin);
    void Subscribe();
    // A widget of the named template from the pool under the floor layer, or null with the
    // error logged.
    engine::Object* TakeWidget(const std::string& templateName, std::int32_t floorId);
    template <class T>
    T* EnsureWidget(engine::ComponentHandle<T>& widget, const std::string& templateName);
    template <class T>
    void ReleaseWidget(engine::ComponentHandle<T>& widget);
    void Stack();
    void OnClaim(const FloorClaimMessage& message);
    void OnResearch(const FloorResearchMessage& message);

    std::map<std::int32_t, engine::ComponentHandle<FloorUI>> floors;
    engine::ComponentHandle<RoofFloorUI> roofFloorUI;
    engine::ComponentHandle<BotFloorUI> botFloorUI;
    engine::ComponentHandle<ConstructionFloorUI> constructionFloorUI;
    engine::ComponentHandle<VipFloorUI> vipFloorUI;
    engine::ComponentHandle<BasementFloorUI> basementFloorUI;
    bool subscribed = false;
    int layoutPasses = 0;
    float laidOutHeight = -1;
    engine::Subscription claims;
    engine::Subscription researches;
    engine::Subscription vipStatus;
    engine::Subscription bonusVipShip;
};
