#pragma once
// One perk row of a crew member: the perk's icon, its value ("+15%", "-10%", "+2", "- - -" for
// none) and, where the row has one, the perk's name, with an arrow telling whether a choice would
// raise or lower it.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/crew/crew_member_perk_ui_config.h"

class CrewMemberPerkUI : public engine::Component {
public:
    enum class IndicatorState { None = 0, Up = 1, Down = 2 };

    // Set by the template's builder; the name and the arrows may be left empty.
    engine::ComponentHandle<engine::Image> icon;
    engine::ComponentHandle<engine::Text> value;
    engine::ComponentHandle<engine::Text> nameLable;
    engine::ObjectHandle downArrow;
    engine::ObjectHandle upArrow;
    std::shared_ptr<const CrewMemberPerkUIConfig> uiLookup;

    void SetPerk(CrewMemberPerkTypes type, float amount);
    void SetIndicator(IndicatorState state);
    CrewMemberPerkTypes PerkType() const { return perkType; }

private:
    CrewMemberPerkTypes perkType = CrewMemberPerkTypes::None;
};
