// The templates of the hangar: the screen, its ship lists for one to four slots, the ship entry,
// the crew slot, and the popups it opens. Boxes are in screen units of the 540 x 960 screen.

#include <string>

#include "engine/core/template_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/ui_kit.h"
#include "ui/tower/additional_ship_unlocked_screen.h"
#include "ui/tower/crew_member_list_entry_ui.h"
#include "ui/tower/crew_member_list_screen_config.h"
#include "ui/tower/crew_member_perk_ui.h"
#include "ui/tower/floor_upgrade_screen.h"
#include "ui/tower/floor_upgrade_ship_entry_ui.h"
#include "ui/tower/floor_upgrade_ships_ui.h"
#include "ui/tower/hangar_pictures.h"
#include "ui/tower/new_ship_screen.h"
#include "ui/tower/tower_interface_ids.h"

namespace {

using engine::Object;
using engine::Rect;

// Used for registering the slot, for its pool id and for looking it up in BuildShipEntry, so the
// three agree.
constexpr const char* CrewSlotTemplate = CrewMemberListEntryUI::TemplateName;
// Indexed by slot count minus one. The order must match Ship1 to Ship4 in BuildHangar, and both
// loops over it stop at four.
constexpr const char* ShipListTemplates[] = {"HangarShips1", "HangarShips2", "HangarShips3", "HangarShips4"};
constexpr float PanelWidth = 500;
constexpr float PanelHeight = 860;
constexpr float EntryWidth = 480;
// The crew box of an entry starts at 70 and is 84 high, so it ends at 154 and leaves 10 below.
// Four entries take 656 of the 690 units BuildHangar reserves for the ships, so four steps fit
// while the theme's spacing is at most 8.5.
constexpr float EntryHeight = 164;
constexpr float CrewSlotWidth = 132;
constexpr float CrewSlotHeight = 84;
// The crew box in BuildShipEntry is sized for two slots by a literal 2, so a change here needs
// that width changed as well.
constexpr std::int32_t CrewSlotsPerShip = 2;

// Builds one crew slot with the parts of both its looks: portrait, name and two perks for a
// member, and a plus sign for a free slot. The root is a fixed 132 x 84 box anchored at its
// parent's corner, so it can be placed in a crew row by position alone.
void BuildCrewSlot(Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({CrewSlotWidth, CrewSlotHeight});
    auto* entry = root.AddComponent<CrewMemberListEntryUI>();
    entry->poolingId = CrewSlotTemplate;

    auto* background = root.AddComponent<engine::Image>();
    // The entry keeps this sprite apart from the image that shows it, so the plain look is still
    // at hand once the highlight has changed the image.
    entry->defualtBgImage = engine::Sprite::FromPanel("crew.slot", theme.panel, {CrewSlotWidth, CrewSlotHeight});
    background->sprite = entry->defualtBgImage;
    entry->bgImage = engine::ComponentHandle<engine::Image>(background);
    // Taps are meant for the button box over it.
    background->raycastTarget = false;
    // The button has no look of its own: the background shows the slot, and the highlight
    // changes that background, not the button.
    Object* hit = kit.Box("Button", &root, {0, 0, CrewSlotWidth, CrewSlotHeight});
    // Invisible, but it gives the button a surface that taps can hit across the whole slot.
    hit->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    entry->button = engine::ComponentHandle<StatefulButton>(hit->AddComponent<StatefulButton>());

    entry->defaultImage = HangarPictures::EmptyPortrait();
    entry->image = engine::ComponentHandle<engine::Image>(kit.Picture("Portrait", &root, {8, 8}, entry->defaultImage));
    entry->Name = engine::ComponentHandle<engine::Text>(
        kit.PlainText("Name", &root, {8, 58, CrewSlotWidth - 16, 22}, theme.textSizes.small, theme.colors.text));
    // The perks fill the space right of the 48 x 48 portrait, in rows from 10 to 30 and from 34 to
    // 54.
    entry->StatA = engine::ComponentHandle<CrewMemberPerkUI>(CrewMemberPerkUI::Build(kit, "StatA", &root, {60, 10, 68, 20}));
    entry->StatB = engine::ComponentHandle<CrewMemberPerkUI>(CrewMemberPerkUI::Build(kit, "StatB", &root, {60, 34, 68, 20}));
    // Covers exactly the area of the two perk rows, 10 to 54, so the plus takes their place.
    Object* empty = kit.Box("Empty", &root, {60, 10, 68, 44});
    auto* plus = empty->AddComponent<engine::Image>();
    // The plus lies over the button and would otherwise take its taps.
    plus->raycastTarget = false;
    const engine::Color accent = theme.colors.accent;
    plus->sprite = engine::Sprite::FromShape("crew.add", {68, 44}, [accent](engine::DrawList& list, const Rect& r, engine::Color tint) {
        // Both bars take their length from the height, so the arms are equal in a box that is
        // wider than high: 0.35 of 44 gives 15.4 to each side of the centre. The offsets of 3 are
        // half the bar's thickness of 6.
        const float arm = r.h * 0.35f;
        list.AddRect({r.x + r.w / 2 - 3, r.y + r.h / 2 - arm, 6, 2 * arm}, engine::Tinted(accent, tint), 2);
        list.AddRect({r.x + r.w / 2 - arm, r.y + r.h / 2 - 3, 2 * arm, 6}, engine::Tinted(accent, tint), 2);
    });
    entry->EmptyContent = engine::ObjectHandle(empty);
}

// Builds both faces of a ship entry, locked and unlocked, in the same full-size box. Their
// contents overlap, the ship pictures even sharing a position, so one face has to be hidden
// whenever the other shows. Pictures start without a sprite, and the component added here holds
// the handles through which they are filled.
void BuildShipEntry(Object& entryObject, engine::TemplateRegistry& templates) {
    UiKit kit(entryObject.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    auto* background = entryObject.AddComponent<engine::Image>();
    background->sprite = engine::Sprite::FromPanel("hangar.entry", theme.panel, {EntryWidth, EntryHeight});
    background->raycastTarget = false;
    auto* entry = entryObject.AddComponent<FloorUpgradeShipEntryUI>();

    Object* locked = kit.Box("Locked", &entryObject, {0, 0, EntryWidth, EntryHeight});
    entry->locked = engine::ObjectHandle(locked);
    entry->lockedShipImage = engine::ComponentHandle<engine::Image>(kit.Picture("LockedShip", locked, {inset, 24}, nullptr));
    entry->unlockLevel = engine::ComponentHandle<LocalizableText>(kit.Label(
        "UnlockLevel", locked, {inset, 100, 220, 40}, "hangar.unlock_level", theme.textSizes.small, theme.colors.textMuted));
    // The price, the buy button and the labels of the unlocked face all end at x 464, which keeps
    // a common right edge 16 units inside the entry.
    entry->buyShipCost = engine::ComponentHandle<LocalizableText>(
        kit.Label("Cost", locked, {250, 16, 214, 36}, "hangar.ship_price", theme.textSizes.body, theme.colors.credits, true));
    entry->buyShipButton = engine::ComponentHandle<StatefulButton>(kit.Button(
        "Buy", locked, {264, 70, 200, theme.buttonHeight}, theme.primaryButton, "hangar.buy_ship", TowerInterfaceIds::BuyShipPrefix));

    Object* unlocked = kit.Box("Unlocked", &entryObject, {0, 0, EntryWidth, EntryHeight});
    entry->unlocked = engine::ObjectHandle(unlocked);
    entry->shipUnlockedImage = engine::ComponentHandle<engine::Image>(kit.Picture("Ship", unlocked, {inset, 24}, nullptr));
    entry->incomeLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Income", unlocked, {190, 8, 274, 30}, "hangar.ship_income", theme.textSizes.body, theme.colors.credits, true));
    entry->durationLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Duration", unlocked, {190, 38, 274, 26}, "hangar.ship_duration", theme.textSizes.small, theme.colors.text));
    // The handle takes the label's object, not its text component, so the warning can be switched
    // as a whole.
    entry->nonPilotUI = engine::ObjectHandle(&kit.Label("NoPilot", unlocked, {inset, 104, 160, 40}, "floor.no_pilot",
                                                        theme.textSizes.body, theme.colors.negative, true)
                                                  ->GetObject());
    // Left empty here: the entry gets the slot template and the count instead of finished slots.
    entry->crewContent = engine::ObjectHandle(kit.Box("Crew", unlocked, {190, 70, 2 * CrewSlotWidth + theme.spacing, CrewSlotHeight}));
    entry->crewCount = CrewSlotsPerShip;
    // Precondition: the crew slot template is registered, since the result of Asset is used
    // without a null check. Register puts that template first.
    entry->crewMemberTemplate = templates.Asset(CrewSlotTemplate)->GetComponent<Poolable>();
}

// Builds the list for a floor with `slots` ships, stacked from the top. `slots` must be 1 to 4,
// because it picks the pool id by index.
void BuildShipList(Object& root, engine::TemplateRegistry& templates, int slots) {
    UiKit kit(root.GetWorld());
    engine::RectTransform& rect = engine::RectTransform::Ensure(root);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    // Each step includes the gap below its entry, also for the last one. With a spacing of 8 a
    // step is 172, so two slots start at 0 and 172 and the list is 344 high.
    const float step = EntryHeight + kit.Theme().spacing;
    rect.SetSizeDelta({EntryWidth, step * static_cast<float>(slots)});
    auto* list = root.AddComponent<FloorUpgradeShipsUI>();
    list->poolingId = ShipListTemplates[slots - 1];
    for (int i = 0; i < slots; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        Object* entryObject = kit.Box(name.c_str(), &root, {0, step * static_cast<float>(i), EntryWidth, EntryHeight});
        // This call adds the component that the next statement looks up, so the order matters. The
        // position in shipUi is the slot's index from the top.
        BuildShipEntry(*entryObject, templates);
        list->shipUi.emplace_back(entryObject->GetComponent<FloorUpgradeShipEntryUI>());
    }
}

// Null both for a template without an asset and for an asset that carries no IScreen.
IScreen* ScreenOf(engine::TemplateRegistry& templates, const char* name) {
    Object* asset = templates.Asset(name);
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

// Builds the hangar screen and ties it to the templates it opens or fills itself with. The four
// ship lists must be registered by then, as their assets are used without a null check.
void BuildHangar(Object& root, engine::TemplateRegistry& templates) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float inset = theme.padding;
    Object* panel = &kit.ModalPanel(root, {PanelWidth, PanelHeight})->GetObject();
    auto* screen = root.AddComponent<FloorUpgradeScreen>();
    screen->screenId = FloorUpgradeScreen::TemplateName;

    // Taps beside the panel land on this surface under it.
    Object* outside = root.GetWorld().CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    // The panel was created first, so without this the surface would lie over it and catch the
    // taps meant for its buttons.
    outside->SetSiblingIndex(0);
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    auto* catcher = outside->AddComponent<SimpleButton>();
    catcher->idPrefix = TowerInterfaceIds::HangarOutside;
    screen->ClickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
    const float closeWidth = 120;
    screen->CloseButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Close", panel, {PanelWidth - inset - closeWidth, inset, closeWidth, theme.buttonHeight}, theme.secondaryButton,
                   "common.close", TowerInterfaceIds::HangarClose));
    // Placed leftwards from the close button. With a padding of 16 and a spacing of 8, close
    // starts at 364 and info runs from 266 to 356, clear of the floor label that ends at 216.
    screen->infoButton = engine::ComponentHandle<StatefulButton>(
        kit.Button("Info", panel, {PanelWidth - inset - closeWidth - theme.spacing - 90, inset, 90, theme.buttonHeight},
                   theme.secondaryButton, "hangar.info", TowerInterfaceIds::HangarInfo));
    screen->infoLink = "https://spacetowers.org/help/hangar";
    screen->FloorLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Floor", panel, {inset, inset, 200, 40}, "floor.name", theme.textSizes.title, theme.colors.text, true));
    screen->LevelLabel = engine::ComponentHandle<LocalizableText>(
        kit.Label("Level", panel, {inset, inset + 40, 200, 30}, "floor.level", theme.textSizes.body, theme.colors.textMuted));
    screen->IdleIncome = engine::ComponentHandle<LocalizableText>(kit.Label(
        "IdleIncome", panel, {inset, 100, PanelWidth - 2 * inset, 40}, "hangar.idle_income", theme.textSizes.body, theme.colors.credits, true));
    // Shares a strip with the idle income: 96 to 144 against 100 to 140. The two texts would run
    // into each other if both were shown.
    screen->NonPilotWarning = engine::ObjectHandle(&kit.Label("NonPilotWarning", panel, {inset, 96, PanelWidth - 2 * inset, 48},
                                                              "hangar.non_pilot_warning", theme.textSizes.small, theme.colors.negative)
                                                        ->GetObject());
    // Empty at this point. It is centred with 10 units on either side and ends at 846, inside the
    // panel's 860.
    screen->ShipContent = engine::ObjectHandle(kit.Box("Ships", panel, {(PanelWidth - EntryWidth) / 2, 156, EntryWidth, 690}));
    // Pointers to the members let the loop assign them by index: ShipN receives the list with N
    // slots.
    Poolable** lists[] = {&screen->Ship1, &screen->Ship2, &screen->Ship3, &screen->Ship4};
    for (int i = 0; i < 4; ++i) *lists[i] = templates.Asset(ShipListTemplates[i])->GetComponent<Poolable>();
    screen->newShipScreen = engine::ComponentHandle<IScreen>(ScreenOf(templates, NewShipScreen::TemplateName));
    // The crew screen belongs to the menus, which register it with the tower scene's templates;
    // a hangar built without them leaves its crew slots inert.
    if (templates.Has(CrewMemberListScreenTemplateName)) {
        screen->crewMemberListScreen = engine::ComponentHandle<IScreen>(ScreenOf(templates, CrewMemberListScreenTemplateName));
    }
}

// Builds the popup for a new ship. Title and text are fixed, so no handles to them are kept; the
// screen gets just the picture and the button.
void BuildNewShip(Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = 400, h = 340, inset = theme.padding;
    Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    auto* screen = root.AddComponent<NewShipScreen>();
    screen->screenId = NewShipScreen::TemplateName;
    kit.Label("Title", panel, {inset, 20, w - 2 * inset, 44}, "hangar.new_ship.title", theme.textSizes.title, theme.colors.text, true);
    // Centres a picture 96 wide, the width HangarPictures gives to names ending in "_small"; a 160
    // wide ship would sit off centre.
    screen->image = engine::ComponentHandle<engine::Image>(kit.Picture("Ship", panel, {(w - 96) / 2, 84}, nullptr));
    kit.Label("Text", panel, {inset, 140, w - 2 * inset, 80}, "hangar.new_ship.text", theme.textSizes.body, theme.colors.text);
    const float buttonWidth = 180;
    // Measured from the bottom edge, 24 units up. The text above ends at 220, so a button up to 96
    // high fits.
    screen->button = engine::ComponentHandle<StatefulButton>(kit.Button("Ok", panel,
                                                                        {(w - buttonWidth) / 2, h - theme.buttonHeight - 24,
                                                                         buttonWidth, theme.buttonHeight},
                                                                        theme.primaryButton, "common.ok", TowerInterfaceIds::NewShipOk));
}

// Builds the popup for an additional ship. Unlike in the new-ship popup, header and description
// are handed to the screen, so it can change their wording.
void BuildAdditionalShip(Object& root) {
    UiKit kit(root.GetWorld());
    const engine::Theme& theme = kit.Theme();
    const float w = 440, h = 400, inset = theme.padding;
    Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();
    auto* screen = root.AddComponent<AdditionalShipUnlockedScreen>();
    screen->screenId = AdditionalShipUnlockedScreen::TemplateName;
    screen->header = engine::ComponentHandle<LocalizableText>(
        kit.Label("Header", panel, {inset, 20, w - 2 * inset, 44}, "ship.unlocked.header", theme.textSizes.title, theme.colors.text, true));
    screen->description = engine::ComponentHandle<LocalizableText>(kit.Label(
        "Description", panel, {inset, 72, w - 2 * inset, 60}, "ship.unlocked.description", theme.textSizes.body, theme.colors.text));
    // A box of no size: it marks the point, at the panel's horizontal centre, where the ship is
    // hung.
    screen->shipContainer = engine::ObjectHandle(kit.Box("Ship", panel, {w / 2, 210, 0, 0}));
    const float buttonWidth = 180;
    screen->button = engine::ComponentHandle<StatefulButton>(kit.DialogButton(
        "Ok", panel, {(w - buttonWidth) / 2, h - theme.buttonHeight - 24, buttonWidth, theme.buttonHeight}, theme.primaryButton,
        "common.ok", TowerInterfaceIds::ShipUnlockedOk));
}

}  // namespace

// Registers the hangar's templates and returns a handle to its screen. Parts come before the
// templates that look them up: crew slot, ship lists, popups, then the hangar. Moving the hangar's
// lookup ahead of them would leave its builder without the assets it needs.
engine::ComponentHandle<IScreen> FloorUpgradeScreen::Register(engine::TemplateRegistry& templates) {
    templates.Register(CrewSlotTemplate, BuildCrewSlot);
    for (int slots = 1; slots <= 4; ++slots) {
        templates.Register(ShipListTemplates[slots - 1],
                           [&templates, slots](Object& root) { BuildShipList(root, templates, slots); });
    }
    templates.Register(NewShipScreen::TemplateName, BuildNewShip);
    templates.Register(AdditionalShipUnlockedScreen::TemplateName, BuildAdditionalShip);
    templates.Register(TemplateName, [&templates](Object& root) { BuildHangar(root, templates); });
    return engine::ComponentHandle<IScreen>(ScreenOf(templates, TemplateName));
}
