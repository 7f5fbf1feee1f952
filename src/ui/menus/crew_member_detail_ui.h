#pragma once
// One crew member in full on the crew screen (figure, name and a row per perk, each with an arrow
// against the member it would replace), or the panel's empty look. Its button raises `Clicked`.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "statedb/partitions/crew_member_perk_types.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/crew_member_perk_ui.h"

struct TowerBalancing;
class TowersTowerCrewMember;

class CrewMemberDetailUI : public engine::Component {
public:
    engine::Event<> Clicked;

    // Set by the template's builder.
    engine::ObjectHandle EmptyUI;
    engine::ObjectHandle CrewMemberUI;
    engine::ComponentHandle<engine::Text> Name;
    engine::ComponentHandle<engine::Image> Image;
    std::vector<engine::ComponentHandle<CrewMemberPerkUI>> Stats;
    engine::ComponentHandle<StatefulButton> Button;

    void SetBalancing(const TowerBalancing* balancing) { balancig = balancing; }
    void SetEmpty();
    // Hides every perk row; SetCrewMember then fills them from the first.
    void ClearStats();
    // Perks beyond the last row are not shown. A character the tower does not know keeps the
    // figure shown before.
    void SetCrewMember(const TowersTowerCrewMember& member);
    // Up for a gain, Down for a loss, none for no change; nothing for a perk without a row.
    void SetPerkIndicator(CrewMemberPerkTypes type, float difference);
    // A perk the member would lose: a row of "- - -" with a Down arrow.
    void AddRemovedPerk(CrewMemberPerkTypes type);

    void OnShow();
    void OnHide();

private:
    CrewMemberPerkUI* getNextFreePerkUI();
    CrewMemberPerkUI* getPerkUI(CrewMemberPerkTypes type);
    void onButton(StatefulButton&) { Clicked.Invoke(); }

    const TowerBalancing* balancig = nullptr;
};
