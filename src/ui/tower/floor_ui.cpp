#include "ui/tower/floor_ui.h"

#include <algorithm>

#include "ui/framework/number_format_util.h"
#include "ui/framework/ui_kit.h"

FloorUI* FloorUI::Build(const UiKit& kit, engine::Object* parent, engine::Rect box, std::int32_t floorId,
                        const FloorBalancing& balancing, const TowersTowerFloor& state) {
    const engine::Theme& theme = kit.Theme();
    const bool claimed = state.IsClaimed();
    // A claimed floor stands out; the floors still to claim recede.
    engine::Image* panel = kit.Panel("Floor", parent, box, claimed ? theme.dialog : theme.panel);
    if (!claimed) panel->color = theme.colors.textMuted;

    FloorUI* floor = panel->GetObject().AddComponent<FloorUI>();
    floor->floorId = floorId;
    floor->claimed = claimed;
    if (claimed) {
        const FloorBalancingEntry* level = balancing.GetBalancing(std::max(state.Level(), 1));
        floor->progress.assign(level != nullptr ? static_cast<std::size_t>(std::max(level->ShipCount(), 0)) : 0, 0.0f);
    }

    const float inset = theme.padding;
    const float lineHeight = (box.h - 2 * inset) / 2;
    LocalizableText* name = kit.Label("Name", &panel->GetObject(), {inset, inset, box.w - 2 * inset, lineHeight},
                                      "floor.name", theme.textSizes.title, theme.colors.text, true);
    name->SetText(floorId);
    floor->nameText = engine::ComponentHandle<LocalizableText>(name);

    const engine::Rect statusBox{inset, inset + lineHeight, box.w - 2 * inset, lineHeight};
    LocalizableText* status = nullptr;
    if (claimed) {
        status = kit.Label("Level", &panel->GetObject(), statusBox, "floor.level", theme.textSizes.body,
                           theme.colors.accent);
        status->SetText(state.Level());
    } else {
        status = kit.Label("Claim", &panel->GetObject(), statusBox, "floor.claim_price", theme.textSizes.body,
                           theme.colors.credits);
        status->SetText(NumberFormatUtil::DoubleToFormatedString(balancing.GetUnlockUpgradeCost(), true));
    }
    floor->statusText = engine::ComponentHandle<LocalizableText>(status);
    return floor;
}

void FloorUI::SetProgress(const std::vector<float>& values) {
    for (std::size_t dock = 0; dock < progress.size(); ++dock) progress[dock] = dock < values.size() ? values[dock] : 0.0f;
}
