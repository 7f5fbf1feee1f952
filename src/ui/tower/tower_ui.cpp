/*
 * Shows one tower as a scrolling column of pooled widgets and keeps it in line with the stored
 * tower state. Build creates the object tree and InitWithBalancing picks the tower; after that,
 * claim, research and VIP changes all lead to updateFloorUI. That pass works out which widgets
 * belong in the column, takes missing ones from the pools, releases others and gives them their
 * sibling order. Stack then turns this order into positions and restores the scroll position.
 * Widgets are kept between passes in handles, so a pass can be repeated at any time.
 */
#include "ui/tower/tower_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "foundation/bus_messages.h"
#include "foundation/pooled_object_manager.h"
#include "game/conditions/vip_status.h"
#include "game/economy/economy_hooks.h"
#include "game/vip/vip_context.h"
#include "statedb/partitions/towers.h"
#include "statedb/transaction_db_manager.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/basement_floor_ui.h"
#include "ui/tower/bot_floor_ui.h"
#include "ui/tower/construction_floor_ui.h"
#include "ui/tower/roof_floor_ui.h"
#include "ui/tower/tower_event_bus.h"
#include "ui/tower/vip_floor_ui.h"

Logger TowerUI::log("TowerUI");

TowerUI* TowerUI::Build(const UiKit& kit, engine::Object* parent) {
    engine::Object* root = kit.World().CreateObject("TowerUI", parent);
    engine::RectTransform& rootRect = engine::RectTransform::Ensure(*root);
    rootRect.FillParent();
    // Room for the bottom HUD under the column; the sides stay as they are.
    rootRect.SetOffsetMax({rootRect.OffsetMax().x, -BottomOffset});
    root->AddComponent<engine::RectMask>();
    // An invisible surface under the floors, so a drag anywhere on the tower scrolls it.
    root->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    engine::ScrollView* scroll = root->AddComponent<engine::ScrollView>();
    scroll->arrowKeySpeed = 1.5f;

    engine::Object* layer = kit.World().CreateObject("FloorLayer", root);
    engine::RectTransform& layerRect = engine::RectTransform::Ensure(*layer);
    // The layer spans the view's width and hangs from its top edge. Its height is a plain size
    // delta, which Stack sets; until then it is 0.
    layerRect.SetAnchors({0, 0}, {1, 0});
    layerRect.SetPivot({0.5f, 0});
    layerRect.SetAnchoredPosition({0, 0});
    layerRect.SetSizeDelta({0, 0});
    scroll->SetContent(&layerRect);

    // Lies inside the floor layer, so effects scroll and shrink with the floors. Stack has to
    // leave it out, since it is no part of the column.
    engine::Object* effects = kit.World().CreateObject("CreditsFXLayer", layer);
    engine::RectTransform& effectsRect = engine::RectTransform::Ensure(*effects);
    effectsRect.FillParent();

    TowerUI* view = root->AddComponent<TowerUI>();
    view->floorLayer = engine::ComponentHandle<engine::RectTransform>(&layerRect);
    view->creditsFXLayer = engine::ComponentHandle<engine::RectTransform>(&effectsRect);
    view->scrollRect = engine::ComponentHandle<engine::ScrollView>(scroll);
    // Only the direct parent is asked for a canvas. Without one the field keeps its initial value.
    if (const auto* canvas = parent != nullptr ? parent->GetComponent<engine::Canvas>() : nullptr) {
        view->referenceWidth = canvas->referenceResolution.x;
    }
    return view;
}

// Rounds to two decimals, so tiny margins do not shrink the column at all: with a layer and
// reference of 540, a margin of 60 gives 0.89 and a margin of 2 gives 1. A reference width of 0 or
// less gives 1 instead of a division by zero.
float TowerUI::WidthScale(float layerWidth, float margin, float referenceWidth) {
    if (referenceWidth <= 0) return 1;
    return std::round((layerWidth - margin) / referenceWidth * 100.0f) / 100.0f;
}

void TowerUI::OnStart() { Subscribe(); }

// Called from OnStart and from each layout pass, whichever comes first; the flag keeps a second
// call from adding the listeners twice. The event bus and VIP context have to exist by the first
// call, because later calls return at once.
void TowerUI::Subscribe() {
    if (subscribed) return;
    subscribed = true;
    if (ITowerEventBus* bus = ITowerEventBus::Instance()) {
        claims = bus->TowerBus().Subscribe<FloorClaimMessage>(EventBus::Listener<FloorClaimMessage>::Bind(this, &TowerUI::OnClaim));
        researches = bus->TowerBus().Subscribe<FloorResearchMessage>(
            EventBus::Listener<FloorResearchMessage>::Bind(this, &TowerUI::OnResearch));
    }
    if (VipContext* vip = VipContext::Instance()) {
        vipStatus = vip->VipStatusChanged.Subscribe(engine::Delegate<void(bool)>::Lambda([this](bool) { updateFloorUI(); }, this));
    }
}

// The listeners point at this object, so they have to end before it is gone.
void TowerUI::OnDestroy() {
    claims.End();
    researches.End();
    vipStatus.End();
}

void TowerUI::OnClaim(const FloorClaimMessage&) { updateFloorUI(); }
void TowerUI::OnResearch(const FloorResearchMessage&) { updateFloorUI(); }

void TowerUI::InitWithBalancing(const TowerBalancing* tower) {
    SetBalancing(tower);
    updateFloorUI();
}

void TowerUI::SetScrolling(bool enabled) {
    if (engine::ScrollView* scroll = scrollRect.Get()) scroll->SetEnabled(enabled);
}

// Null means either that the floor never got a widget or that its widget no longer exists;
// updateFloorUI makes a new one in both cases.
FloorUI* TowerUI::Floor(std::int32_t floorId) const {
    const auto found = floors.find(floorId);
    return found != floors.end() ? found->second.Get() : nullptr;
}

// Counts from floor 1 up to the first floor that has neither a level nor full research. With
// floors 1, 2 and 4 open and 3 closed the answer is 2. It is 0 without balancing or when floor 1
// is closed.
std::int32_t TowerUI::HighestUnlockedFloor() const {
    if (balancing == nullptr) return 0;
    const TowersTower tower = TransactionDBManager::Instance().Towers().GetTower(balancing->Id());
    std::int32_t highest = 0;
    for (std::int32_t floorId = 1; floorId <= balancing->FloorCount(); ++floorId) {
        const TowersTowerFloor floor = TowersTower(tower).GetFloor(floorId);
        if (floor.Level() <= 0 && floor.ResearchLevel() < FloorBalancing::MaxResearchLevel) break;
        highest = floorId;
    }
    return highest;
}

void TowerUI::setLeftMargin(float margin) {
    engine::RectTransform* layer = floorLayer.Get();
    if (layer == nullptr) return;
    const float scale = WidthScale(layer->Size().x, margin, referenceWidth);
    // The column is only ever shrunk; a scale of 1 or more leaves it at its natural size.
    if (scale < 1) {
        // Shrinks the column towards its bottom-right corner (y grows downwards here).
        layer->SetPivot({1, 1});
        layer->GetObject().SetLocalScale({scale, scale});
    } else {
        layer->GetObject().SetLocalScale({1, 1});
    }
}

// The floor id serves only the log message. An unknown template, one without a Poolable, a missing
// pool manager and an empty answer from the pool all end in the same error and null. The floor
// layer must exist, which updateFloorUI checks first.
engine::Object* TowerUI::TakeWidget(const std::string& templateName, std::int32_t floorId) {
    engine::TemplateRegistry& templates = GetEngine().Templates();
    engine::Object* asset = templates.Has(templateName) ? templates.Asset(templateName) : nullptr;
    Poolable* poolable = asset != nullptr ? asset->GetComponent<Poolable>() : nullptr;
    PooledObjectManager* pools = PooledObjectManager::Instance();
    engine::Object* taken = (poolable != nullptr && pools != nullptr) ? pools->GetObject(poolable) : nullptr;
    if (taken == nullptr) {
        log.Error("No floor widget for tower " + (balancing != nullptr ? balancing->Id() : std::string("?")) + ", floor " +
                  std::to_string(floorId) + ": template \"" + templateName + "\" is missing");
        return nullptr;
    }
    taken->SetParent(&floorLayer.Get()->GetObject(), false);
    return taken;
}

// Takes from the pool only while the handle is empty, so repeated passes keep the same widget. The
// template name therefore has no effect as long as that widget lives.
template <class T>
T* TowerUI::EnsureWidget(engine::ComponentHandle<T>& widget, const std::string& templateName) {
    if (T* existing = widget.Get()) return existing;
    engine::Object* taken = TakeWidget(templateName, 0);
    widget = engine::ComponentHandle<T>(taken != nullptr ? taken->GetComponent<T>() : nullptr);
    return widget.Get();
}

template <class T>
void TowerUI::ReleaseWidget(engine::ComponentHandle<T>& widget) {
    T* shown = widget.Get();
    // Emptied before the release, so the view no longer refers to an object that the pool may hand
    // out again. With an empty handle the call does nothing, which lets each pass call it freely.
    widget = {};
    PooledObjectManager* pools = PooledObjectManager::Instance();
    if (shown != nullptr && pools != nullptr) pools->ReleaseObject(shown);
}

void TowerUI::updateFloorUI() {
    engine::RectTransform* layer = floorLayer.Get();
    if (layer == nullptr || balancing == nullptr) return;
    ++layoutPasses;
    // InitWithBalancing can come before OnStart, so the pass makes sure of the listeners itself.
    Subscribe();
    setLeftMargin(towerLeftMargin);
    const std::int32_t highest = HighestUnlockedFloor();
    const TowersTower tower = TransactionDBManager::Instance().Towers().GetTower(balancing->Id());

    if (RoofFloorUI* roof = EnsureWidget(roofFloorUI, balancing->RoofTemplate())) {
        roof->SetBalancing(balancing);
        roof->GetObject().SetSiblingIndex(0);
    }
    if (BotFloorUI* bot = EnsureWidget(botFloorUI, balancing->BotTemplate())) bot->GetObject().SetSiblingIndex(1);

    // Index for whatever follows roof, bot and construction floor. With 3 of 5 floors unlocked and
    // VIP shown, construction gets 2 and VIP 3, `next` ends at 4, floors 3, 2 and 1 get 6, 7 and
    // 8, the basement 9 and the effects 10.
    int next = 2;
    if (highest < balancing->FloorCount()) {
        if (ConstructionFloorUI* construction = EnsureWidget(constructionFloorUI, balancing->ConstructionTemplate())) {
            construction->GetObject().SetSiblingIndex(2);
            // Only a change of floor starts it anew, so an ordinary pass does not reset the
            // construction widget.
            if (construction->FloorId() != highest + 1) construction->Init(highest + 1, balancing);
        }
        next = 3;
    } else {
        ReleaseWidget(constructionFloorUI);
    }

    const IVipStatus* vipStatusSource = IVipStatus::Instance();
    const IVipBonusShip* bonusShip = IVipBonusShip::Instance();
    // Either source is enough, and a source that is not there counts as no.
    const bool vipShown = (vipStatusSource != nullptr && vipStatusSource->GetVipMemberStatus()) ||
                          (bonusShip != nullptr && bonusShip->VipBonusShipActive());
    if (vipShown) {
        if (VipFloorUI* vip = EnsureWidget(vipFloorUI, balancing->VipTemplate())) {
            vip->GetObject().SetSiblingIndex(next);
            vip->Init(balancing);
        }
        ++next;
    } else {
        ReleaseWidget(vipFloorUI);
    }

    for (std::int32_t floorId = highest; floorId >= 1; --floorId) {
        // An unlocked floor gets its widget only once it is claimed; the claim message brings the
        // next pass. The index it leaves out makes no hole, as Stack adds up real heights.
        if (!TowersTower(tower).GetFloor(floorId).IsClaimed()) continue;
        FloorUI* floor = Floor(floorId);
        if (floor == nullptr) {
            const FloorBalancing* floorBalancing = balancing->GetFloor(floorId);
            const std::int32_t ships = floorBalancing != nullptr ? floorBalancing->MaxShipCount() : 0;
            const FloorTemplateEntry* entry = balancing->GetFloorTemplate(ships);
            if (entry == nullptr) {
                log.Error("No floor widget for tower " + balancing->Id() + ", floor " + std::to_string(floorId) +
                          ": no floor template with " + std::to_string(ships) + " docks");
                continue;
            }
            engine::Object* taken = TakeWidget(entry->templateName, floorId);
            floor = taken != nullptr ? taken->GetComponent<FloorUI>() : nullptr;
            // Nothing is stored on failure, so the next pass tries this floor again.
            if (floor == nullptr) continue;
            floors[floorId] = engine::ComponentHandle<FloorUI>(floor);
            // Runs once per widget; later passes only set its place in the order.
            floor->Init(floorId, balancing);
        }
        // Higher floors get lower indices and so stand further up in the column.
        floor->GetObject().SetSiblingIndex(next + 2 + (highest - floorId));
    }

    if (BasementFloorUI* basement = EnsureWidget(basementFloorUI, balancing->BasementFloorTemplate())) {
        basement->GetObject().SetSiblingIndex(next + highest + 2);
    }
    // Comes last, so that the effects are drawn over the floors.
    if (engine::RectTransform* effects = creditsFXLayer.Get()) effects->GetObject().SetSiblingIndex(next + highest + 3);
    Stack();
}

// Puts the widgets one under the other in their sibling order and sizes the layer to them. The
// first layout opens at the bottom of the column; later ones keep the view where it stands
// against the bottom, so a new floor on top does not move the floors in view.
void TowerUI::Stack() {
    engine::RectTransform* layer = floorLayer.Get();
    engine::ScrollView* scroll = scrollRect.Get();
    float total = 0;
    for (engine::Object* child : layer->GetObject().Children()) {
        // Both loops must skip the same children, or the last widget would not end at the layer's
        // bottom edge.
        if (child == nullptr || !child->ActiveSelf()) continue;
        // The effects layer fills its parent, so counting it would add the layer's own previous
        // height to the total.
        if (creditsFXLayer.Get() != nullptr && child == &creditsFXLayer.Get()->GetObject()) continue;
        if (auto* rect = child->GetComponent<engine::RectTransform>()) total += rect->Size().y;
    }
    // A column shorter than the view stands on the view's bottom edge, as a tower stands; a
    // shrunk layer needs more of its own units to reach down to that edge.
    const float scale = layer->GetObject().LocalScale().y;
    const float viewHeight = scroll != nullptr && scale > 0 ? scroll->Viewport().Size().y / scale : 0;
    const float height = std::max(total, viewHeight);
    // Space left over goes above the column. With 600 units of floors in a view of 800 the first
    // widget starts at 200; at a scale of 0.8 the view is worth 1000 units and the start is 400.
    float y = height - total;
    for (engine::Object* child : layer->GetObject().Children()) {
        if (child == nullptr || !child->ActiveSelf()) continue;
        if (creditsFXLayer.Get() != nullptr && child == &creditsFXLayer.Get()->GetObject()) continue;
        auto* rect = child->GetComponent<engine::RectTransform>();
        if (rect == nullptr) continue;
        rect->SetAnchoredPosition({0, y});
        y += rect->Size().y;
    }
    // Has to be read before the new height is set, because the height changes the scroll range. At
    // position 0.25 of a range of 400 the view stands 100 above the bottom; if a new floor makes
    // the range 600, the position becomes about 0.17 and the view is still at 100.
    const float fromBottom = (scroll != nullptr && laidOutHeight >= 0) ? scroll->VerticalNormalizedPosition() * scroll->ScrollRange() : 0;
    layer->SetSizeDelta({layer->SizeDelta().x, height});
    if (scroll != nullptr) {
        const float range = scroll->ScrollRange();
        scroll->SetVerticalNormalizedPosition(range > 0 ? fromBottom / range : 0);
    }
    laidOutHeight = height;
}

// Floors whose widget no longer exists are left out of the result.
ShipProgressByFloor TowerUI::GetProgress() const {
    ShipProgressByFloor progress;
    for (const auto& [floorId, handle] : floors) {
        if (const FloorUI* floor = handle.Get()) progress.InsertOrReplace(floorId, floor->GetShipProgress());
    }
    return progress;
}

// Reaches only floors that already have a widget, so the layout pass has to come first.
void TowerUI::SetProgress(TowersTowerSuspendState state) {
    for (const auto& [floorId, handle] : floors) {
        if (FloorUI* floor = handle.Get()) floor->SetShipProgress(state.GetFloor(floorId));
    }
}
