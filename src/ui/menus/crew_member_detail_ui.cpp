/*
 * Fills one panel from a crew member, using the perk rows in Stats as a small pool in which an
 * inactive row is a free one. A caller that shows a member runs ClearStats, then SetCrewMember,
 * then SetPerkIndicator for the perks it compares, and last AddRemovedPerk for perks the member
 * lacks; the later calls rely on the rows the earlier ones left active. Handles that resolve to
 * null are skipped, so a panel with parts missing still shows the rest.
 */
#include "ui/menus/crew_member_detail_ui.h"

#include "game/balancing/tower_balancing.h"
#include "game/crew/crew_member_drop.h"
#include "statedb/partitions/towers_crew.h"
#include "ui/tower/hangar_pictures.h"

void CrewMemberDetailUI::SetEmpty() {
    if (engine::Object* empty = EmptyUI.Get()) empty->SetActive(true);
    if (engine::Object* member = CrewMemberUI.Get()) member->SetActive(false);
}

void CrewMemberDetailUI::ClearStats() {
    for (const engine::ComponentHandle<CrewMemberPerkUI>& row : Stats) {
        if (CrewMemberPerkUI* perk = row.Get()) perk->GetObject().SetActive(false);
    }
}

// Rows are taken from the free ones, so without a ClearStats first the new perks land after those
// of the last member.
void CrewMemberDetailUI::SetCrewMember(const TowersTowerCrewMember& member) {
    if (engine::Object* empty = EmptyUI.Get()) empty->SetActive(false);
    if (engine::Object* shown = CrewMemberUI.Get()) shown->SetActive(true);
    if (balancig != nullptr && balancig->CrewMember() != nullptr) {
        const CrewMemberCharacterConfig* character =
            CrewMemberDrop::GetCharacterById(*balancig->CrewMember(), member.CharacterId().value_or(std::string()));
        if (engine::Image* figure = Image.Get(); figure != nullptr && character != nullptr) {
            figure->sprite = HangarPictures::Portrait(character->figure);
        }
    }
    if (engine::Text* name = Name.Get()) name->text = member.Name().value_or(std::string());
    for (const TowersTowerCrewMemberPerk& perk : member.Perks()) {
        CrewMemberPerkUI* row = getNextFreePerkUI();
        if (row == nullptr) break;
        row->SetPerk(perk.Type(), perk.Value());
        row->SetIndicator(CrewMemberPerkUI::IndicatorState::None);
    }
}

// An exact comparison with zero: 0.5 gives Up, -0.5 Down and 0 None. The caller has already turned
// the sign where lower is better.
void CrewMemberDetailUI::SetPerkIndicator(CrewMemberPerkTypes type, float difference) {
    CrewMemberPerkUI* row = getPerkUI(type);
    if (row == nullptr) return;
    using State = CrewMemberPerkUI::IndicatorState;
    row->SetIndicator(difference > 0 ? State::Up : difference < 0 ? State::Down : State::None);
}

void CrewMemberDetailUI::AddRemovedPerk(CrewMemberPerkTypes type) {
    CrewMemberPerkUI* row = getNextFreePerkUI();
    if (row == nullptr) return;
    row->SetPerk(type, 0);
    row->SetIndicator(CrewMemberPerkUI::IndicatorState::Down);
}

// Activating the row is what marks it as taken, so the next call moves on to a later one; null
// means no usable row is left.
CrewMemberPerkUI* CrewMemberDetailUI::getNextFreePerkUI() {
    for (const engine::ComponentHandle<CrewMemberPerkUI>& row : Stats) {
        CrewMemberPerkUI* perk = row.Get();
        if (perk == nullptr || perk->GetObject().ActiveSelf()) continue;
        perk->GetObject().SetActive(true);
        return perk;
    }
    return nullptr;
}

// Hidden rows are skipped because they may still hold the type of an earlier member.
CrewMemberPerkUI* CrewMemberDetailUI::getPerkUI(CrewMemberPerkTypes type) {
    for (const engine::ComponentHandle<CrewMemberPerkUI>& row : Stats) {
        CrewMemberPerkUI* perk = row.Get();
        if (perk != nullptr && perk->GetObject().ActiveSelf() && perk->PerkType() == type) return perk;
    }
    return nullptr;
}

void CrewMemberDetailUI::OnShow() {
    if (StatefulButton* button = Button.Get()) {
        button->Clicked.Add(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberDetailUI::onButton));
    }
}

void CrewMemberDetailUI::OnHide() {
    if (StatefulButton* button = Button.Get()) {
        button->Clicked.Remove(engine::Delegate<void(StatefulButton&)>::Bind(this, &CrewMemberDetailUI::onButton));
    }
}
