#pragma once
// One perk row of a crew member: the perk's icon, its value ("+15%", "-10%", "+2", "- - -" for
// none) and, where the row has one, the perk's name, with an arrow telling whether a choice would
// raise or lower it.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/system/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/crew/crew_member_perk_ui_config.h"

class UiKit;

class CrewMemberPerkUI : public engine::Component {
public:
    // A row of `box` under `parent`: the icon at its left, the value beside it and, with
    // `withName`, the perk's name after the value; the game's perk looks as its lookup.
    // Where a row with a name leaves room for an arrow of 16 units, right after the value.
    static constexpr float ValueWidth = 44;
    static constexpr float ArrowX = 20 + ValueWidth + 2;
    static CrewMemberPerkUI* Build(const UiKit& kit, const char* name, engine::Object* parent, engine::Rect box,
                                   bool withName = false);

    enum class IndicatorState { None = 0, Up = 1, Down = 2 };

    // Set by the template's builder; the name and the arrows may be left empty.
    engine::ComponentHandle<engine::Image> icon;
    engine::ComponentHandle<engine::Text> value;
    engine::ComponentHandle<engine::Text> nameLable;
    engine::ObjectHandle downArrow;
    engine::ObjectHandle upArrow;
    std::shared_ptr<const CrewMemberPerkUIConfig> uiLookup;

    // A value of 0, or one that is no number at all (a damaged record), shows "- - -".
    void SetPerk(CrewMemberPerkTypes type, float amount);
    void SetIndicator(IndicatorState state);
    CrewMemberPerkTypes PerkType() const { return perkType; }

private:
    CrewMemberPerkTypes perkType = CrewMemberPerkTypes::None;
};
