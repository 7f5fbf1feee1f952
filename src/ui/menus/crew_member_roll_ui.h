#pragma once
// The two hire candidates side by side, A and B, with their figures, names and first two perks.
// Its clips reveal them: the roll clip shows A, the reroll clip then B.

#include <string>

#include "engine/anim/clip_player.h"
#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/tower/crew_member_perk_ui.h"

struct TowerBalancing;
class TowersTowerCrewMember;

class CrewMemberRollUI : public engine::Component {
public:
    // Set by the template's builder.
    engine::ComponentHandle<engine::Image> ImageA;
    engine::ComponentHandle<engine::Text> NameA;
    engine::ComponentHandle<CrewMemberPerkUI> Perk1A;
    engine::ComponentHandle<CrewMemberPerkUI> Perk2A;
    engine::ComponentHandle<engine::Image> ImageB;
    engine::ComponentHandle<engine::Text> NameB;
    engine::ComponentHandle<CrewMemberPerkUI> Perk1B;
    engine::ComponentHandle<CrewMemberPerkUI> Perk2B;
    engine::ComponentHandle<engine::ClipPlayer> animationComp;
    std::string rollAnim;
    std::string rerollAnim;

    void SetBalancing(const TowerBalancing* value) { balancing = value; }
    void SetCharacterA(const TowersTowerCrewMember& member);
    void SetCharacterB(const TowersTowerCrewMember& member);
    void StartRollAnimation() { start(rollAnim); }
    void StartRerollAnimation() { start(rerollAnim); }
    // Ends the clip playing now: its last pose shows and the player stops.
    void StopCurrentAnimation();
    bool IsPlaying() const;

    void OnShow() {}
    void OnHide() {}

private:
    void start(const std::string& clip);
    void show(const TowersTowerCrewMember& member, engine::Image* image, engine::Text* name, CrewMemberPerkUI* first,
              CrewMemberPerkUI* second) const;

    const TowerBalancing* balancing = nullptr;
    std::string currentAnimation;
};
