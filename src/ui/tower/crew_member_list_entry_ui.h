#pragma once
// One crew slot or list entry: the member's portrait, name and first two perks, or the empty look.
// Its button carries the interface id "<ship index>_<slot index>" given by SetCrewIdx and raises
// `Clicked` with the slot index.

#include <string>

#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "foundation/poolable.h"
#include "ui/framework/stateful_button.h"
#include "ui/tower/crew_member_perk_ui.h"

struct TowerBalancing;
class TowersTowerCrewMember;

class CrewMemberListEntryUI : public Poolable {
public:
    // The pooled template of a crew slot and of a crew list entry.
    static constexpr const char* TemplateName = "HangarCrewSlot";

    engine::Event<int> Clicked;

    // Set by the template's builder; the highlight sprite, the name and the empty content may be
    // left empty.
    engine::ComponentHandle<engine::Image> bgImage;
    engine::SpriteRef defualtBgImage;
    engine::SpriteRef highlightBgImage;
    engine::ComponentHandle<StatefulButton> button;
    engine::ComponentHandle<engine::Image> image;
    engine::ComponentHandle<engine::Text> Name;
    engine::SpriteRef defaultImage;
    engine::ObjectHandle EmptyContent;
    engine::ComponentHandle<CrewMemberPerkUI> StatA;
    engine::ComponentHandle<CrewMemberPerkUI> StatB;

    void SetCrewIdx(int shipIdx, int idx);
    int CrewIdx() const { return crewIdx; }
    void SetHighlight(bool on);
    void SetBalancing(const TowerBalancing* value) { balancing = value; }
    const std::string& CrewMemberId() const { return crewMemberId; }
    void SetEmpty();
    void SetCrewMember(const TowersTowerCrewMember& member);

    void OnPooledInit() override { balancing = nullptr; }
    void OnPooledRelease() override {}
    void OnShow();
    void OnHide();

private:
    const engine::SpriteRef& getDefaultImage() const { return defaultImage; }
    void onButton(StatefulButton&) { Clicked.Invoke(crewIdx); }

    int crewIdx = 0;
    const TowerBalancing* balancing = nullptr;
    std::string crewMemberId;
};
