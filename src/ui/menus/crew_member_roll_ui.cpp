/*
 * Fills the two candidate cards from crew records and drives the clips that reveal them. Both
 * setters go through one shared routine, which finds the portrait through the balancing, so
 * SetBalancing has to come before them or the figures stay as they were. Starting a clip also
 * remembers its name, and StopCurrentAnimation relies on that name to know which clip to bring to
 * its end.
 */
#include "ui/menus/crew_member_roll_ui.h"

#include "game/balancing/tower_balancing.h"
#include "game/crew/crew_member_drop.h"
#include "statedb/partitions/towers_crew.h"
#include "ui/tower/hangar_pictures.h"

namespace {

// Hides a row the member has no perk for: with one perk, index 1 fails 1 > 1 and the second row
// goes inactive.
void ShowPerk(CrewMemberPerkUI* row, const TowersTowerCrewMember& member, std::size_t index) {
    if (row == nullptr) return;
    const bool has = member.Perks().size() > index;
    row->GetObject().SetActive(has);
    if (has) row->SetPerk(member.Perks()[index].Type(), member.Perks()[index].Value());
}

}  // namespace

void CrewMemberRollUI::show(const TowersTowerCrewMember& member, engine::Image* image, engine::Text* name,
                            CrewMemberPerkUI* first, CrewMemberPerkUI* second) const {
    if (name != nullptr) name->text = member.Name().value_or(std::string());
    // Without balancing, or with an id it doesn't list, the image keeps its sprite.
    if (image != nullptr && balancing != nullptr && balancing->CrewMember() != nullptr) {
        if (const CrewMemberCharacterConfig* character =
                CrewMemberDrop::GetCharacterById(*balancing->CrewMember(), member.CharacterId().value_or(std::string()))) {
            image->sprite = nullptr;
            image->sprite = HangarPictures::Portrait(character->figure);
        }
    }
    ShowPerk(first, member, 0);
    ShowPerk(second, member, 1);
}

void CrewMemberRollUI::SetCharacterA(const TowersTowerCrewMember& member) {
    show(member, ImageA.Get(), NameA.Get(), Perk1A.Get(), Perk2A.Get());
}

void CrewMemberRollUI::SetCharacterB(const TowersTowerCrewMember& member) {
    show(member, ImageB.Get(), NameB.Get(), Perk1B.Get(), Perk2B.Get());
}

void CrewMemberRollUI::start(const std::string& clip) {
    currentAnimation = clip;
    engine::ClipPlayer* player = animationComp.Get();
    if (player == nullptr) return;
    // Started again from its beginning, also when it is the clip playing now.
    player->SetTime(clip, 0);
    player->Play(clip);
}

void CrewMemberRollUI::StopCurrentAnimation() {
    if (engine::ClipPlayer* player = animationComp.Get()) player->SkipToEnd(currentAnimation);
}

bool CrewMemberRollUI::IsPlaying() const {
    const engine::ClipPlayer* player = animationComp.Get();
    return player != nullptr && player->IsPlaying();
}
