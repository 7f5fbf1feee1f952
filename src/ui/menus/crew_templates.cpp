// The templates of the crew screens: the crew screen of a slot and the hire result in its normal,
// VIP and no-ads looks. Boxes are in screen units of the 540 x 960 screen. The list entries are
// the hangar's crew slot template.

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/clip_player.h"
#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/crew_member_detail_ui.h"
#include "ui/menus/crew_member_list_screen.h"
#include "ui/menus/crew_member_received_screen.h"
#include "ui/menus/crew_member_roll_ui.h"
#include "ui/menus/menu_interface_ids.h"
#include "ui/menus/new_crew_member_entry_ui.h"
#include "ui/menus/tower_menus.h"
#include "ui/tower/hangar_pictures.h"

namespace {

using engine::Object;
using engine::Rect;

constexpr float PanelWidth = 500;
constexpr float PanelHeight = 880;
// The two detail panels stand at the left and right insets of the crew panel, so 2 * 226 plus
// twice the inset must stay within 500: they touch once the theme's padding reaches 24.
constexpr float DetailWidth = 226;
constexpr float DetailHeight = 330;
constexpr float FigureSize = 64;
constexpr int PerkRows = 3;
// Length of both reveal clips. Their middle keys are fractions of it, so a new value stretches the
// whole motion.
constexpr float RollSeconds = 1.0f;

// A null asset gives a null screen, so the crew screen can still be built when one of its result
// screens can't be found.
IScreen* ScreenOf(engine::TemplateRegistry& templates, const char* name) {
    Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

// A surface under the panel that takes the taps beside it.
SimpleButton* Outside(Object& root, const char* interfaceId) {
    Object* outside = root.GetWorld().CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    // Callers create the panel before this surface, which would otherwise be the last sibling, lie
    // over the panel and take the taps meant for its buttons.
    outside->SetSiblingIndex(0);
    // Transparent, yet it is what a tap lands on, so raycastTarget is not switched off here as it
    // is for figures and arrows.
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    auto* catcher = outside->AddComponent<SimpleButton>();
    catcher->idPrefix = interfaceId;
    return catcher;
}

// The image starts without a sprite; the view that holds its handle sets the portrait when it
// shows a member. The position is the top left corner of a square of FigureSize.
engine::Image* Figure(const UiKit& kit, Object* parent, engine::Vec2 at) {
    Object* object = kit.Box("Figure", parent, {at.x, at.y, FigureSize, FigureSize});
    auto* image = object->AddComponent<engine::Image>();
    image->raycastTarget = false;
    return image;
}

// A small triangle, pointing up or down, in the colour of a gain or a loss.
Object* Arrow(const UiKit& kit, const char* name, Object* parent, Rect box, bool up) {
    Object* object = kit.Box(name, parent, box);
    auto* image = object->AddComponent<engine::Image>();
    image->raycastTarget = false;
    const engine::Color color = up ? kit.Theme().colors.positive : kit.Theme().colors.negative;
    // The sprite keeps the drawing function after this call has returned, so colour and direction
    // are captured by value; references to these locals would dangle.
    image->sprite = engine::Sprite::FromShape(up ? "crew.arrow_up" : "crew.arrow_down", {box.w, box.h},
                                              [color, up](engine::DrawList& list, const Rect& r, engine::Color tint) {
                                                  // The triangle takes the middle 60 percent of the
                                                  // height. In a box 16 high at y 0, top is 3.2 and
                                                  // bottom 12.8: pointing up puts the tip at 3.2 and
                                                  // the base at 12.8, pointing down swaps the two.
                                                  const float top = r.y + r.h * 0.2f, bottom = r.y + r.h * 0.8f;
                                                  const float tip = up ? top : bottom, base = up ? bottom : top;
                                                  list.AddPolygon({{r.x + r.w / 2, tip}, {r.x + r.w, base}, {r.x, base}},
                                                                  engine::Tinted(color, tint));
                                              });
    object->SetActive(false);
    return object;
}

// Builds one of the crew screen's two member panels. It has two alternative contents, the hint for
// no member and the member group, and hands the view a handle to each so that it can switch
// between them. The keys and the button id are what tell the two panels apart.
CrewMemberDetailUI* DetailPanel(const UiKit& kit, Object* parent, Rect box, const char* headerKey, const char* emptyKey,
                                const char* buttonKey, const char* buttonId) {
    const engine::Theme& theme = kit.Theme();
    const float inset = 12;
    engine::Image* background = kit.Panel("Detail", parent, box, theme.panel);
    Object* root = &background->GetObject();
    auto* detail = root->AddComponent<CrewMemberDetailUI>();
    kit.Label("Header", root, {inset, 8, box.w - 2 * inset, 28}, headerKey, theme.textSizes.body, theme.colors.textMuted, true);

    LocalizableText* empty = kit.Label("Empty", root, {inset, 60, box.w - 2 * inset, 120}, emptyKey, theme.textSizes.body, theme.colors.textMuted);
    detail->EmptyUI = engine::ObjectHandle(&empty->GetObject());

    // The group covers the whole panel from 0, 0, so the boxes of its children are measured like
    // those placed on the panel itself.
    Object* member = kit.Box("Member", root, {0, 0, box.w, box.h});
    detail->CrewMemberUI = engine::ObjectHandle(member);
    detail->Image = engine::ComponentHandle<engine::Image>(Figure(kit, member, {(box.w - FigureSize) / 2, 40}));
    detail->Name = engine::ComponentHandle<engine::Text>(
        kit.PlainText("Name", member, {inset, 126, box.w - 2 * inset, 26}, theme.textSizes.body, theme.colors.text));
    // Rows are 22 high and 26 apart: they start at 156, 182 and 208, and the last ends at 230. The
    // button's top is at 330 - 12 - buttonHeight, so it stays clear of the rows up to a button
    // height of 88.
    for (int i = 0; i < PerkRows; ++i) {
        const std::string name = "Perk" + std::to_string(i);
        const float y = 156 + static_cast<float>(i) * 26;
        CrewMemberPerkUI* row = CrewMemberPerkUI::Build(kit, name.c_str(), member, {inset, y, box.w - 2 * inset, 22}, true);
        const float arrowX = CrewMemberPerkUI::ArrowX;
        // Both arrows of a row share one box and start hidden, so showing one means keeping the
        // other hidden.
        row->upArrow = engine::ObjectHandle(Arrow(kit, "Up", &row->GetObject(), {arrowX, 3, 16, 16}, true));
        row->downArrow = engine::ObjectHandle(Arrow(kit, "Down", &row->GetObject(), {arrowX, 3, 16, 16}, false));
        row->GetObject().SetActive(false);
        // Added from top to bottom, so Stats[i] is the row at 156 + 26 * i.
        detail->Stats.emplace_back(row);
    }
    detail->Button = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Button", member, {inset, box.h - theme.buttonHeight - inset, box.w - 2 * inset, theme.buttonHeight}, theme.primaryButton,
        buttonKey, buttonId));
    // The panel opens on its hint. The button is a child of this group, so it is hidden with it
    // and can't be tapped while no member shows.
    member->SetActive(false);
    return detail;
}

// Lays out the crew screen from top to bottom and gives its component a handle to each part it
// drives. The list entry and the three result screens are other templates, looked up by name when
// this builder runs, so they have to be registered by then.
void BuildCrewScreen(Object& root, engine::TemplateRegistry& templates) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    Object* panel = &kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject();
    auto* screen = root.AddComponent<CrewMemberListScreen>();
    screen->screenId = CrewMemberListScreen::TemplateName;
    screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(Outside(root, MenuInterfaceIds::CrewOutside));

    kit.Label("Title", panel, {inset, inset, 220, 40}, "crew.title", theme.textSizes.title, theme.colors.text, true);
    screen->CrewCount = engine::ComponentHandle<LocalizableText>(
        kit.Label("CrewCount", panel, {inset, inset + 40, 220, 28}, "crew.count", theme.textSizes.body, theme.colors.textMuted));
    const float closeWidth = 120;
    screen->CloseButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Close", panel, {PanelWidth - inset - closeWidth, inset, closeWidth, theme.buttonHeight}, theme.secondaryButton,
                   "common.close", MenuInterfaceIds::CrewClose));
    // Counted from the panel's right edge like the close button, so that it ends one theme spacing
    // to the left of it. A change of closeWidth moves both.
    screen->InfoButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Info", panel, {PanelWidth - inset - closeWidth - theme.spacing - 90, inset, 90, theme.buttonHeight},
                   theme.secondaryButton, "hangar.info", MenuInterfaceIds::CrewInfo));
    screen->InfoLink = "https://spacetowers.org/help/crew";

    screen->AssignedCrew = engine::ComponentHandle<CrewMemberDetailUI>(DetailPanel(
        kit, panel, {inset, 100, DetailWidth, DetailHeight}, "crew.assigned", "crew.slot_empty", "crew.resign", MenuInterfaceIds::CrewResign));
    screen->SelectedCrew = engine::ComponentHandle<CrewMemberDetailUI>(
        DetailPanel(kit, panel, {PanelWidth - inset - DetailWidth, 100, DetailWidth, DetailHeight}, "crew.selected", "crew.select_hint",
                    "crew.assign", MenuInterfaceIds::CrewAssign));

    // The detail panels end at 100 + 330 = 430, which leaves 16 units above this row.
    Object* hire = kit.Box("Hire", panel, {inset, 446, PanelWidth - 2 * inset, theme.buttonHeight});
    auto* entry = hire->AddComponent<NewCrewMemberEntryUI>();
    entry->Button = engine::ComponentHandle<StatefulButton>(
        kit.Button("Button", hire, {0, 0, 200, theme.buttonHeight}, theme.primaryButton, "crew.hire", MenuInterfaceIds::CrewHire));
    // Starts at 210, the button's width of 200 and a gap of 10, and takes the rest of the row. A
    // wider button needs both numbers changed here.
    entry->Price = engine::ComponentHandle<LocalizableText>(kit.Label("Price", hire, {210, 0, PanelWidth - 2 * inset - 210, theme.buttonHeight},
                                                                      "crew.hire_price", theme.textSizes.body, theme.colors.credits, true));
    screen->NewCrewMemberUI = engine::ComponentHandle<NewCrewMemberEntryUI>(entry);

    kit.Label("ListHeader", panel, {inset, 520, PanelWidth - 2 * inset, 30}, "crew.unassigned", theme.textSizes.body, theme.colors.textMuted, true);
    // The empty hint and the list's content share this box, as only one of them is meant to be
    // seen at a time. It ends at 556 + 300 = 856, 24 units above the panel's lower edge.
    const Rect list{inset + 10, 556, PanelWidth - 2 * inset - 20, 300};
    screen->EmptyListUI = engine::ObjectHandle(
        &kit.Label("EmptyList", panel, list, "crew.list_empty", theme.textSizes.body, theme.colors.textMuted)->GetObject());
    screen->Content = engine::ObjectHandle(kit.Box("Content", panel, list));
    // The entry template is kept as its Poolable component; without the asset the pointer is null,
    // and the rest of the screen is still built.
    Object* slot = templates.Asset(CrewMemberListEntryUI::TemplateName);
    screen->CrewMemberTemplate = slot != nullptr ? slot->GetComponent<Poolable>() : nullptr;
    // One handle for each look of the hire result. The three names belong to one class and lead to
    // separate templates, so each needs its own lookup.
    screen->crewMemberReceivedScreen = engine::ComponentHandle<IScreen>(ScreenOf(templates, CrewMemberReceivedScreen::TemplateName));
    screen->crewMemberReceivedVipScreen = engine::ComponentHandle<IScreen>(ScreenOf(templates, CrewMemberReceivedScreen::VipTemplateName));
    screen->crewMemberReceivedNoAdsScreen =
        engine::ComponentHandle<IScreen>(ScreenOf(templates, CrewMemberReceivedScreen::NoAdsTemplateName));
}

// One candidate's card of the roll view: figure, name and two perk rows.
void Candidate(const UiKit& kit, Object* parent, Rect box, const char* name, engine::ComponentHandle<engine::Image>& image,
               engine::ComponentHandle<engine::Text>& label, engine::ComponentHandle<CrewMemberPerkUI>& first,
               engine::ComponentHandle<CrewMemberPerkUI>& second) {
    const engine::Theme& theme = kit.Theme();
    Object* card = &kit.Panel(name, parent, box, theme.panel)->GetObject();
    // The handle parameters are references to the roll view's own fields, so this one function
    // fills A's set or B's, depending on what the caller passes.
    image = engine::ComponentHandle<engine::Image>(Figure(kit, card, {(box.w - FigureSize) / 2, 16}));
    label = engine::ComponentHandle<engine::Text>(kit.PlainText("Name", card, {12, 104, box.w - 24, 26}, theme.textSizes.body, theme.colors.text));
    first = engine::ComponentHandle<CrewMemberPerkUI>(CrewMemberPerkUI::Build(kit, "Perk1", card, {12, 136, box.w - 24, 22}, true));
    // The lower row ends at 162 + 22 = 184, inside the card height of 200 that the caller gives. A
    // third row at the same step would end at 210 and stick out.
    second = engine::ComponentHandle<CrewMemberPerkUI>(CrewMemberPerkUI::Build(kit, "Perk2", card, {12, 162, box.w - 24, 22}, true));
}

// The clips that reveal the candidates: the roll clip fades A in, the reroll clip B. B stays
// hidden until its clip has started.
void RevealClips(engine::ClipPlayer& player, CrewMemberRollUI& roll) {
    engine::AnimationClip rollClip{.name = "roll", .length = RollSeconds};
    // Tracks name the object they move, so these strings must equal the names BuildReceivedScreen
    // gives the cards. A grows from a fifth of its size to 1.1 at 0.7 seconds, then settles at
    // exactly 1 when the clip ends, which is also the pose a skipped clip must leave.
    rollClip.tracks.push_back(engine::ScaleTrack{"CandidateA", {{0, {0.2f, 0.2f}}, {RollSeconds * 0.7f, {1.1f, 1.1f}}, {RollSeconds, {1, 1}}}});
    // A single key at scale 0 keeps B out of sight for the whole roll, although its card is active
    // and may already be filled.
    rollClip.tracks.push_back(engine::ScaleTrack{"CandidateB", {{0, {0, 0}}}});
    engine::AnimationClip rerollClip{.name = "reroll", .length = RollSeconds};
    // Holds A at full size while B is revealed, so the reroll clip sets the pose of both cards by
    // itself. A reroll after a reroll plays the same clip and again changes only B's size.
    rerollClip.tracks.push_back(engine::ScaleTrack{"CandidateA", {{0, {1, 1}}}});
    rerollClip.tracks.push_back(engine::ScaleTrack{"CandidateB", {{0, {0.2f, 0.2f}}, {RollSeconds * 0.7f, {1.1f, 1.1f}}, {RollSeconds, {1, 1}}}});
    player.AddClip(std::move(rollClip));
    player.AddClip(std::move(rerollClip));
    // The view starts its clips by these strings, which must match the name fields set above.
    roll.rollAnim = "roll";
    roll.rerollAnim = "reroll";
    roll.animationComp = engine::ComponentHandle<engine::ClipPlayer>(&player);
}

// The three looks differ in their title and in what the reroll button says it costs.
void BuildReceivedScreen(Object& root, const char* templateName, const char* titleKey, const char* rerollKey) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = 500, h = 520, inset = theme.padding;
    Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    auto* screen = root.AddComponent<CrewMemberReceivedScreen>();
    // The id is the template's name and not the class's, so the three looks stay distinct as
    // screens.
    screen->screenId = templateName;
    screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(Outside(root, MenuInterfaceIds::CrewRollOutside));
    kit.Label("Title", panel, {inset, inset, w - 2 * inset, 40}, titleKey, theme.textSizes.title, theme.colors.text, true);

    Object* rollObject = kit.Box("Roll", panel, {inset, 70, w - 2 * inset, 200});
    auto* roll = rollObject->AddComponent<CrewMemberRollUI>();
    // Two cards and one spacing fill the row between the insets: with an inset of 20 and a spacing
    // of 10, for example, each card is (500 - 40 - 10) / 2 = 225 wide.
    const float cardWidth = (w - 2 * inset - theme.spacing) / 2;
    Candidate(kit, rollObject, {0, 0, cardWidth, 200}, "CandidateA", roll->ImageA, roll->NameA, roll->Perk1A, roll->Perk2A);
    Candidate(kit, rollObject, {cardWidth + theme.spacing, 0, cardWidth, 200}, "CandidateB", roll->ImageB, roll->NameB, roll->Perk1B,
              roll->Perk2B);
    // The player goes on the object that holds both cards, since its tracks name them both. The
    // cards exist by now, and the view receives the clip names and the player's handle together.
    RevealClips(*rollObject->AddComponent<engine::ClipPlayer>(), *roll);
    screen->rollUI = engine::ComponentHandle<CrewMemberRollUI>(roll);

    const float buttonWidth = cardWidth;
    // The take buttons read the same and differ by id and place: each has the x and width of its
    // card, and at 290 they start 20 units below the cards, which end at 70 + 200.
    StatefulButton* takeA = kit.Button("TakeA", panel, {inset, 290, buttonWidth, theme.buttonHeight}, theme.primaryButton, "crewroll.take",
                                       MenuInterfaceIds::CrewRollTakeA);
    StatefulButton* takeB = kit.Button("TakeB", panel, {inset + cardWidth + theme.spacing, 290, buttonWidth, theme.buttonHeight},
                                       theme.primaryButton, "crewroll.take", MenuInterfaceIds::CrewRollTakeB);
    screen->AcceptA = engine::ComponentHandle<StatefulButton>(takeA);
    screen->AcceptB = engine::ComponentHandle<StatefulButton>(takeB);
    // These names under the buttons are separate texts from the ones on the cards, which the roll
    // view fills; the screen has to set them itself.
    screen->AcceptAName = engine::ComponentHandle<engine::Text>(
        kit.PlainText("NameA", panel, {inset, 290 + theme.buttonHeight + 4, buttonWidth, 24}, theme.textSizes.small, theme.colors.textMuted));
    screen->AcceptBName = engine::ComponentHandle<engine::Text>(kit.PlainText(
        "NameB", panel, {inset + cardWidth + theme.spacing, 290 + theme.buttonHeight + 4, buttonWidth, 24}, theme.textSizes.small,
        theme.colors.textMuted));
    const float rerollWidth = 300;
    // Centred, at (500 - 300) / 2 = 100, and measured from the panel's lower edge, so a change of
    // the panel height moves it while the take buttons stay.
    screen->Reroll = engine::ComponentHandle<StatefulButton>(kit.Button("Reroll", panel,
                                                                        {(w - rerollWidth) / 2, h - theme.buttonHeight - 30, rerollWidth,
                                                                         theme.buttonHeight},
                                                                        theme.secondaryButton, rerollKey, MenuInterfaceIds::CrewRollReroll));
}

}  // namespace

// One builder serves the three looks of the hire result. VIP members and no-ads owners share the
// text for a free reroll, and only VIP members get a title of their own.
void TowerMenus::RegisterCrewTemplates(engine::TemplateRegistry& templates) {
    templates.Register(CrewMemberReceivedScreen::TemplateName, [](Object& root) {
        BuildReceivedScreen(root, CrewMemberReceivedScreen::TemplateName, "crewroll.title", "crewroll.reroll_video");
    });
    templates.Register(CrewMemberReceivedScreen::VipTemplateName, [](Object& root) {
        BuildReceivedScreen(root, CrewMemberReceivedScreen::VipTemplateName, "crewroll.title_vip", "crewroll.reroll_free");
    });
    templates.Register(CrewMemberReceivedScreen::NoAdsTemplateName, [](Object& root) {
        BuildReceivedScreen(root, CrewMemberReceivedScreen::NoAdsTemplateName, "crewroll.title", "crewroll.reroll_free");
    });
    // This builder needs the registry again to look up other templates. It holds it by reference,
    // so the registry must live for as long as the builder can be run.
    templates.Register(CrewMemberListScreen::TemplateName, [&templates](Object& root) { BuildCrewScreen(root, templates); });
}
