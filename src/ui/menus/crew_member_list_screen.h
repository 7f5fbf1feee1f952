#pragma once
// The crew screen of one crew slot (slot `crewIdx` of ship `shipIdx` on floor `floorId`): the
// member in the slot, the tower's members who sit in no slot (list entries "0_<index>"), and the
// one selected there, its perks compared with the slot's member by arrows. From here the player
// assigns the selected member ("crew_assign"), resigns the slot's member ("crew_resign") and
// hires ("crew_hire"): two candidates are drawn and shown on the hire result screen, and the one
// taken is recorded and, into an empty slot, assigned at once. Only one hire is on its way at a
// time. Close ("crew_close"), a tap beside the panel and the back key answer whether a rewarded
// video was watched for a hire; the hangar that pushed the screen pops it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/system/date_time.h"
#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "foundation/poolable.h"
#include "foundation/sanity_check_logger.h"
#include "statedb/partitions/towers_crew.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"
#include "ui/menus/crew_member_detail_ui.h"
#include "ui/menus/crew_member_received_screen.h"
#include "ui/menus/new_crew_member_entry_ui.h"
#include "ui/tower/crew_member_list_entry_ui.h"
#include "ui/tower/crew_member_list_screen_config.h"

class CrewMemberListScreen : public IAnimatedScreen {
public:
    using Config = CrewMemberListScreenConfig;
    static constexpr const char* TemplateName = CrewMemberListScreenTemplateName;
    static constexpr const char* AdPlacement = "CrewMember";

    // Set by the template's builder.
    engine::ComponentHandle<SimpleButton> ClickCatcher;
    engine::ComponentHandle<LocalizableText> CrewCount;
    engine::ComponentHandle<StatefulButton> InfoButton;
    NullableString InfoLink;
    engine::ComponentHandle<StatefulButton> CloseButton;
    engine::ComponentHandle<NewCrewMemberEntryUI> NewCrewMemberUI;
    engine::ComponentHandle<CrewMemberDetailUI> AssignedCrew;
    engine::ComponentHandle<CrewMemberDetailUI> SelectedCrew;
    engine::ObjectHandle EmptyListUI;
    engine::ObjectHandle Content;
    Poolable* CrewMemberTemplate = nullptr;
    engine::ComponentHandle<IScreen> crewMemberReceivedScreen;
    engine::ComponentHandle<IScreen> crewMemberReceivedVipScreen;
    engine::ComponentHandle<IScreen> crewMemberReceivedNoAdsScreen;

    // Anything but a Config leaves the screen without one.
    void Init(std::shared_ptr<ScreenData> data) override { config = std::dynamic_pointer_cast<Config>(std::move(data)); }
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    const std::string& SelectedCrewMemberId() const { return selectedCrewMemberId; }
    const std::vector<engine::ComponentHandle<CrewMemberListEntryUI>>& Entries() const { return crewUI; }
    bool HirePending() const { return pendingHire.has_value(); }

protected:
    void OnDestroy() override;

private:
    // A hire from the draw of its candidates to the answer of the result screen.
    struct PendingHire {
        double cost = 0;
        TowersTowerCrewMember characterA;
        TowersTowerCrewMember characterB;
        double balanceAfter = 0;
        engine::DateTime tapTime;
        IScreen* screenTemplate = nullptr;
    };

    void updateList();
    void updateDetailUI();
    void cleanupCrew();
    void onCrewClicked(int index);
    void selectCrewMember(const std::string& id);
    void refreshSelection();
    void onCrewAssign();
    void onCrewResign();
    void notifyCrewChange();
    void onHireNewCrewMember();
    void onHireAnswer(const CrewMemberReceivedScreen::Result& result);
    TowersTowerCrewMember genrateCrewMember(double cost) const;
    static bool isBetter(const TowersTowerCrewMember& a, const TowersTowerCrewMember& b);
    void onInfoButton(StatefulButton&);
    void onCloseButton(StatefulButton&) { close(); }
    void onClickCatcher(SimpleButton&) { close(); }
    void onBackButton() { close(); }
    void close();
    bool slotIsEmpty() const;

    static Logger log;

    std::shared_ptr<Config> config;
    std::vector<engine::ComponentHandle<CrewMemberListEntryUI>> crewUI;
    std::string selectedCrewMemberId;
    bool adWatched = false;
    std::optional<PendingHire> pendingHire;
};
