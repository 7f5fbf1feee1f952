/*
 * Fills a reusable crew row from a stored member or puts it into its empty look; each path resets
 * the visibility the other one set. SetCrewMember finds the portrait through the balancing, which
 * OnPooledInit clears, so SetBalancing has to come between the two. Clicks are passed on only
 * between OnShow and OnHide.
 */
#include "ui/tower/crew_member_list_entry_ui.h"

#include "game/balancing/tower_balancing.h"
#include "game/crew/crew_member_drop.h"
#include "statedb/partitions/towers_crew.h"
#include "ui/tower/hangar_pictures.h"

namespace {

void ShowPerk(CrewMemberPerkUI* row, const TowersTowerCrewMember& member, std::size_t index) {
    if (row == nullptr) return;
    // With one perk, index 0 is shown and index 1 hides its row, so nothing from an earlier member
    // stays visible.
    const bool has = member.Perks().size() > index;
    row->GetObject().SetActive(has);
    if (has) row->SetPerk(member.Perks()[index].Type(), member.Perks()[index].Value());
}

}  // namespace

void CrewMemberListEntryUI::SetCrewIdx(int shipIdx, int idx) {
    crewIdx = idx;
    // Ship 2 with slot 0 gives the id "2_0".
    if (StatefulButton* target = button.Get()) target->SetButtonId(std::to_string(shipIdx) + "_" + std::to_string(idx));
}

void CrewMemberListEntryUI::SetHighlight(bool on) {
    engine::Image* background = bgImage.Get();
    if (background == nullptr) return;
    if (!on) {
        background->sprite = defualtBgImage;
    } else if (highlightBgImage != nullptr) {
        background->sprite = highlightBgImage;
    }
}

void CrewMemberListEntryUI::SetEmpty() {
    // An empty id is how CrewMemberId tells callers that the row holds no member.
    crewMemberId.clear();
    if (engine::Image* picture = image.Get()) picture->sprite = getDefaultImage();
    if (engine::Object* empty = EmptyContent.Get()) empty->SetActive(true);
    if (engine::Text* name = Name.Get()) name->text.clear();
    if (CrewMemberPerkUI* row = StatA.Get()) row->GetObject().SetActive(false);
    if (CrewMemberPerkUI* row = StatB.Get()) row->GetObject().SetActive(false);
}

void CrewMemberListEntryUI::SetCrewMember(const TowersTowerCrewMember& member) {
    if (engine::Object* empty = EmptyContent.Get()) empty->SetActive(false);
    crewMemberId = member.Id().value_or(std::string());
    // Stays null when the balancing, its crew section or the character is missing; the default
    // picture is then used.
    const CrewMemberCharacterConfig* character = nullptr;
    if (balancing != nullptr && balancing->CrewMember() != nullptr) {
        character = CrewMemberDrop::GetCharacterById(*balancing->CrewMember(), member.CharacterId().value_or(std::string()));
    }
    if (engine::Image* picture = image.Get()) {
        picture->sprite = character != nullptr ? HangarPictures::Portrait(character->portrait) : getDefaultImage();
    }
    if (engine::Text* name = Name.Get()) name->text = member.Name().value_or(std::string());
    ShowPerk(StatA.Get(), member, 0);
    ShowPerk(StatB.Get(), member, 1);
}

void CrewMemberListEntryUI::OnShow() {
    if (StatefulButton* target = button.Get()) {
        target->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberListEntryUI::onButton));
    }
}

void CrewMemberListEntryUI::OnHide() {
    if (StatefulButton* target = button.Get()) {
        // No subscription is kept, so removal uses a delegate bound to the same object and method
        // as in OnShow.
        target->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberListEntryUI::onButton));
    }
}
