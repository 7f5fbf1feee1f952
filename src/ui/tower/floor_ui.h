#pragma once
// One floor of the tower view: its number, its level or, while it is not claimed, its claim
// price, and how far each dock's ship has got in its cycle (kept for the leave record; the ships
// themselves are not shown).

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/balancing/floor_balancing.h"
#include "statedb/partitions/towers_tower_floor.h"
#include "ui/framework/localizable_text.h"

class UiKit;

class FloorUI : public engine::Component {
public:
    // Height of a floor widget and the gap above it, in screen units.
    static constexpr float Height = 104;
    static constexpr float Gap = 12;

    // Builds the widget of a floor under `parent` at `box` and shows the floor's state.
    static FloorUI* Build(const UiKit& kit, engine::Object* parent, engine::Rect box, std::int32_t floorId,
                          const FloorBalancing& balancing, const TowersTowerFloor& state);

    std::int32_t FloorId() const { return floorId; }
    bool IsClaimed() const { return claimed; }
    // Docks at the floor's level; an unclaimed floor has none.
    std::int32_t DockCount() const { return static_cast<std::int32_t>(progress.size()); }

    // One value per dock, 0 to 1.
    const std::vector<float>& GetProgress() const { return progress; }
    // Takes one value per dock in dock order; docks without a value get 0, extra values are
    // dropped.
    void SetProgress(const std::vector<float>& values);

    const LocalizableText* NameText() const { return nameText.Get(); }
    const LocalizableText* StatusText() const { return statusText.Get(); }

private:
    std::int32_t floorId = 0;
    bool claimed = false;
    std::vector<float> progress;
    engine::ComponentHandle<LocalizableText> nameText;
    engine::ComponentHandle<LocalizableText> statusText;
};
