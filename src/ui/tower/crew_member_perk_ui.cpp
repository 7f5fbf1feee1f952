#include "ui/tower/crew_member_perk_ui.h"

void CrewMemberPerkUI::SetPerk(CrewMemberPerkTypes type, float amount) {
    perkType = type;
    const CrewMemberPerkUIEntry* entry = uiLookup != nullptr ? uiLookup->GetPerkUI(type) : nullptr;
    if (engine::Image* picture = icon.Get()) picture->sprite = entry != nullptr ? entry->icon : nullptr;
    if (engine::Text* name = nameLable.Get()) name->text = entry != nullptr ? entry->name.LocalizedText() : std::string();
    if (engine::Text* shown = value.Get()) {
        shown->text = amount == 0 ? "- - -" : CrewMemberPerkTypesExtension::formatValueString(type, amount);
    }
}

void CrewMemberPerkUI::SetIndicator(IndicatorState state) {
    if (engine::Object* arrow = downArrow.Get()) arrow->SetActive(state == IndicatorState::Down);
    if (engine::Object* arrow = upArrow.Get()) arrow->SetActive(state == IndicatorState::Up);
}
