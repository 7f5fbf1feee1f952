/*
 * Builds the game menu as a template and runs the shown menu. Register stores a builder that loads
 * the data, lays out the panel and, through MenuBuilder, makes six sections with their handles and
 * links. The sections go into subUiList, which links building to running: showing and hiding pass
 * it to ConditionalSubUIHelper, and StackShownSections then places the active ones. The first show
 * takes the fast upload, the back key and the button listeners; the last hide gives them back, and
 * OnDestroy covers the first two again. The close button, the click catcher and the back key all
 * end in Answer.
 */
#include "ui/menus/game_menu_screen.h"

#include <memory>
#include <string>

#include "backend/kestrel_v2_game_db_service.h"
#include "engine/assets/asset_loader.h"
#include "engine/core/template_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text_label.h"
#include "foundation/logger.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/localizable_text_property.h"
#include "ui/framework/toggle_button.h"
#include "ui/framework/ui_kit.h"
#include "ui/menus/conditional_x_promo_ui.h"
#include "ui/menus/game_menu_config.h"
#include "ui/menus/game_menu_game_ui.h"
#include "ui/menus/game_menu_google_ui.h"
#include "ui/menus/game_menu_ios_ui.h"
#include "ui/menus/game_menu_legal_ui.h"
#include "ui/menus/game_menu_subscription_ui.h"
#include "ui/menus/language_select_screen.h"
#include "ui/menus/menu_interface_ids.h"
#include "ui/menus/open_hyperlinks.h"

namespace {

// Rows start 60 apart and are 52 high, which leaves 8 between two rows.
constexpr float RowStep = 60;
constexpr float RowHeight = 52;
// The title box runs from 16 to 64, so sections that start at 80 clear it by 16.
constexpr float HeaderHeight = 80;

// Builds the sections of one menu into its panel; every box is in the section's own units.
class MenuBuilder {
public:
    // The usable width is the panel's less the padding on both sides: a padding of 20 would give
    // 500 - 40 = 460. Members are initialised in the order they are declared, so theme has to stay
    // ahead of width, which reads it. The kit and the data are held by reference and must outlive
    // the builder.
    MenuBuilder(UiKit& kit, engine::Object* panel, const GameMenuConfig& data)
        : kit(kit), theme(kit.Theme()), panel(panel), data(data), width(GameMenuScreen::PanelWidth - 2 * theme.padding) {}

    // Two halves and one spacing fill the width exactly. With a width of 460 and a spacing of 12,
    // a half is 224, the right one starts at 236 and ends at 460.
    float HalfWidth() const { return (width - theme.spacing) / 2; }
    float RightHalf() const { return HalfWidth() + theme.spacing; }

    // An inactive section object of `height` at the left inset; the screen places it when shown.
    template <class Section>
    Section* AddSection(const char* name, float height, const ConditionList& conditions) {
        engine::Object* object = kit.Box(name, panel, {theme.padding, 0, width, height});
        // The section stays off after it is built, unlike the controls below, which are switched
        // on again once complete. StackShownSections skips a section that is off, so one that
        // isn't switched on takes no room.
        object->SetActive(false);
        auto* section = object->AddComponent<Section>();
        section->conditions = conditions;
        return section;
    }

    StatefulButton* Button(engine::Object& section, const char* name, engine::Rect box, const char* key, const char* id,
                           const engine::ButtonLook* look = nullptr) const {
        // Without a look of its own a button gets the secondary one; the subscription button is
        // the one that passes another.
        return kit.Button(name, &section, box, look != nullptr ? *look : theme.secondaryButton, key, id);
    }

    LocalizableText* Label(engine::Object& section, const char* name, engine::Rect box, const char* key, engine::Color color,
                           float size) const {
        return kit.Label(name, &section, box, key, size, color);
    }

    // A switch: its name on the left of the button, "On" or "Off" on the right.
    ToggleButton* Switch(engine::Object& section, const char* name, engine::Rect box, const char* key, const char* id) const {
        StatefulButton* button = Button(section, name, box, key, id);
        engine::Object& object = button->GetObject();
        const float stateWidth = 72;
        // The name gives up 72 on the right so that it can't run under the state word. In a box
        // 224 wide the name has 152, and the word runs from 152 to 216, which leaves 8 free at the
        // edge.
        if (engine::RectTransform* label = button->contentTransform.Get()) {
            label->SetAnchoredPosition({0, 0});
            label->SetSizeDelta({box.w - stateWidth, box.h});
        }
        // Off while the words and the toggle are added, so the object isn't active with a
        // ToggleButton whose handles are still empty.
        object.SetActive(false);
        LocalizableText* on = kit.Label("On", &object, {box.w - stateWidth, 0, stateWidth - 8, box.h}, "menu.switch_on",
                                        theme.textSizes.body, theme.colors.positive, true);
        LocalizableText* off = kit.Label("Off", &object, {box.w - stateWidth, 0, stateWidth - 8, box.h}, "menu.switch_off",
                                         theme.textSizes.body, theme.colors.textMuted, true);
        // Both words lie in the same box and would overprint each other if shown together, so the
        // toggle is given a handle to each.
        auto* toggle = object.AddComponent<ToggleButton>();
        toggle->button = engine::ComponentHandle<StatefulButton>(button);
        toggle->OnContent = engine::ObjectHandle(&on->GetObject());
        toggle->OffContent = engine::ObjectHandle(&off->GetObject());
        object.SetActive(true);
        return toggle;
    }

    // A rich-text label; with `links` its links open on a click.
    engine::RichTextLabel* RichLabel(engine::Object& section, const char* name, engine::Rect box, float size, bool links) const {
        engine::Object* object = kit.Box(name, &section, box);
        // The label's settings, and the link opener if there is one, are in place before the
        // object goes active.
        object->SetActive(false);
        auto* label = object->AddComponent<engine::RichTextLabel>();
        label->fontSize = size;
        label->color = theme.colors.textMuted;
        label->horizontalAlign = engine::HorizontalAlign::Center;
        label->verticalAlign = engine::VerticalAlign::Middle;
        // Pointer hits matter just for a label with links; plain text such as the version line
        // stays out of the way of clicks.
        label->raycastTarget = links;
        if (links) object->AddComponent<OpenHyperlinks>();
        object->SetActive(true);
        return label;
    }

    UiKit& kit;
    const engine::Theme& theme;
    engine::Object* panel;
    const GameMenuConfig& data;
    float width;
};

GameMenuGameUI* BuildGameSection(MenuBuilder& build, IScreen* languageScreen) {
    const GameMenuConfig& data = build.data;
    // The height has to follow the rows by hand: the player id takes the first 40, four rows start
    // at 40, 100, 160 and 220, and the last one ends at 272 of the 280. StackShownSections uses
    // this height to place the next section, so a new row needs a larger one.
    auto* section = build.AddSection<GameMenuGameUI>("Game", 4 * RowStep + 40, data.gameConditions);
    engine::Object& object = section->GetObject();
    const float half = build.HalfWidth(), right = build.RightHalf(), body = build.theme.textSizes.body;
    section->playerId = engine::ComponentHandle<LocalizableText>(
        build.Label(object, "PlayerId", {0, 0, build.width, 32}, "menu.player_id", build.theme.colors.textMuted, body));
    const float y = 40;
    section->musicButton = engine::ComponentHandle<ToggleButton>(
        build.Switch(object, "Music", {0, y, half, RowHeight}, "menu.music", MenuInterfaceIds::Music));
    section->sfxButton = engine::ComponentHandle<ToggleButton>(
        build.Switch(object, "Sfx", {right, y, half, RowHeight}, "menu.sound", MenuInterfaceIds::Sfx));
    section->sleepModeButton = engine::ComponentHandle<ToggleButton>(
        build.Switch(object, "Sleep", {0, y + RowStep, half, RowHeight}, "menu.sleep", MenuInterfaceIds::Sleep));
    section->textsOnButton = engine::ComponentHandle<ToggleButton>(
        build.Switch(object, "Texts", {right, y + RowStep, half, RowHeight}, "menu.texts", MenuInterfaceIds::Texts));
    section->languageButton = engine::ComponentHandle<StatefulButton>(build.Button(
        object, "Language", {0, y + 2 * RowStep, half, RowHeight}, "menu.language", MenuInterfaceIds::Language));
    section->supportButton = engine::ComponentHandle<StatefulButton>(build.Button(
        object, "Support", {right, y + 2 * RowStep, half, RowHeight}, "menu.support", MenuInterfaceIds::Support));
    section->discordButton = engine::ComponentHandle<StatefulButton>(build.Button(
        object, "Discord", {0, y + 3 * RowStep, half, RowHeight}, "menu.discord", MenuInterfaceIds::Discord));
    section->facebookButton = engine::ComponentHandle<StatefulButton>(build.Button(
        object, "Facebook", {right, y + 3 * RowStep, half, RowHeight}, "menu.facebook", MenuInterfaceIds::Facebook));
    section->discordLink = data.discordLink;
    section->fbAndroidLink = data.fbAndroidLink;
    section->fbIOSLink = data.fbIOSLink;
    section->fbOtherLink = data.fbOtherLink;
    section->email = data.email;
    // This is the language picker's template screen, which Register obtained before the menu's own
    // builder was stored.
    section->languageScreen = engine::ComponentHandle<IScreen>(languageScreen);
    return section;
}

GameMenuGoogleUI* BuildGamesServiceSection(MenuBuilder& build) {
    // The height is 156: the sign-in button ends at 52, the name runs from 60 to 88, and the last
    // row runs from 96 to 148.
    auto* section = build.AddSection<GameMenuGoogleUI>("GamesService", 2 * RowStep + 36, build.data.googleConditions);
    engine::Object& object = section->GetObject();
    const engine::Theme& theme = build.theme;
    const float half = build.HalfWidth(), right = build.RightHalf();
    StatefulButton* signIn = build.Button(object, "SignIn", {0, 0, build.width, RowHeight}, "menu.sign_in", MenuInterfaceIds::SignIn);
    engine::Object& button = signIn->GetObject();
    // Off while the second text, the icon and the spinner are added, then on again as a complete
    // button. GameMenuGoogleUI::updateUI later picks which of these parts are visible.
    button.SetActive(false);
    // The button's own label is the signed-out text; the signed-in one lies over it.
    engine::Object* signInText = &signIn->contentTransform.Get()->GetObject();
    LocalizableText* signOut = build.kit.Label("SignOut", &button, {0, 0, build.width, RowHeight}, "menu.sign_out",
                                               theme.secondaryButton.textSize, theme.secondaryButton.text, true);
    // The icon is a square of 52 - 24 = 28, inset by 12. The spinner's box below overlaps it,
    // which works because updateUI shows one and hides the other.
    engine::Image* icon = build.kit.Panel("Icon", &button, {12, 12, RowHeight - 24, RowHeight - 24}, theme.primaryButton.normal);
    LocalizableText* spinner = build.kit.Label("Spinner", &button, {8, 0, RowHeight, RowHeight}, "menu.signing_in",
                                               theme.textSizes.body, theme.colors.accent, true);
    button.SetActive(true);
    section->signInButton = engine::ComponentHandle<StatefulButton>(signIn);
    section->signInText = engine::ObjectHandle(signInText);
    section->signOutText = engine::ObjectHandle(&signOut->GetObject());
    section->gPlayImage = engine::ObjectHandle(&icon->GetObject());
    section->spinner = engine::ObjectHandle(&spinner->GetObject());
    // The name keeps its row even while signed out: updateUI hides the label, but the buttons
    // below stay at their fixed place.
    section->userNameLabel = engine::ComponentHandle<LocalizableText>(
        build.Label(object, "UserName", {0, RowStep, build.width, 28}, "menu.signed_in_as", theme.colors.textMuted, theme.textSizes.body));
    const float y = RowStep + 36;
    section->leaderboardButton = engine::ComponentHandle<StatefulButton>(build.Button(
        object, "Leaderboards", {0, y, half, RowHeight}, "menu.leaderboard", MenuInterfaceIds::Leaderboards));
    section->achievementsButton = engine::ComponentHandle<StatefulButton>(build.Button(
        object, "Achievements", {right, y, half, RowHeight}, "menu.achievements", MenuInterfaceIds::Achievements));
    return section;
}

GameMenuIOSUI* BuildRestoreSection(MenuBuilder& build) {
    // A one-button section is one row step high, so 8 remain under its button in addition to the
    // gap that stacking adds.
    auto* section = build.AddSection<GameMenuIOSUI>("Restore", RowStep, build.data.restoreConditions);
    section->restorePurchasesButton = engine::ComponentHandle<StatefulButton>(build.Button(
        section->GetObject(), "RestorePurchases", {0, 0, build.width, RowHeight}, "menu.restore", MenuInterfaceIds::Restore));
    return section;
}

GameMenuSubscriptionUI* BuildSubscriptionSection(MenuBuilder& build) {
    auto* section = build.AddSection<GameMenuSubscriptionUI>("Subscription", RowStep, build.data.subscriptionConditions);
    section->manageSubscriptionButton = engine::ComponentHandle<StatefulButton>(
        build.Button(section->GetObject(), "ManageSubscription", {0, 0, build.width, RowHeight}, "menu.subscription",
                     MenuInterfaceIds::Subscription, &build.theme.premiumButton));
    section->androidManageLink = build.data.androidManageLink;
    return section;
}

ConditionalXPromoUI* BuildXPromoSection(MenuBuilder& build) {
    auto* section = build.AddSection<ConditionalXPromoUI>("XPromo", RowStep, build.data.xpromoConditions);
    engine::Object& object = section->GetObject();
    engine::Image* banner = build.kit.Panel("Banner", &object, {0, 0, build.width, RowHeight}, build.theme.panel);
    // A plain panel serves as the button here, so it has to accept pointer hits for the
    // SimpleButton on it to be clicked.
    banner->raycastTarget = true;
    engine::Object& bannerObject = banner->GetObject();
    // Off until the button has its id prefix and its text, as with the switches above.
    bannerObject.SetActive(false);
    auto* button = bannerObject.AddComponent<SimpleButton>();
    button->idPrefix = MenuInterfaceIds::XPromo;
    build.kit.Label("Text", &bannerObject, {0, 0, build.width, RowHeight}, "menu.xpromo", build.theme.textSizes.body,
                    build.theme.colors.accent, true);
    bannerObject.SetActive(true);
    section->button = engine::ComponentHandle<SimpleButton>(button);
    // Both links are kept, and ConditionalXPromoUI::LinkFor picks one at click time by the running
    // platform.
    section->androidURL = build.data.xpromoAndroidURL;
    section->iosURL = build.data.xpromoIosURL;
    return section;
}

GameMenuLegalUI* BuildLegalSection(MenuBuilder& build) {
    // The height is 140: the two buttons end at 52, the note runs from 60 to 104 and the version
    // line from 108 to 136.
    auto* section = build.AddSection<GameMenuLegalUI>("Legal", RowStep + 80, build.data.legalConditions);
    engine::Object& object = section->GetObject();
    const float half = build.HalfWidth(), right = build.RightHalf();
    section->tosButton = engine::ComponentHandle<StatefulButton>(
        build.Button(object, "Tos", {0, 0, half, RowHeight}, "menu.tos", MenuInterfaceIds::Tos));
    section->privacyButton = engine::ComponentHandle<StatefulButton>(
        build.Button(object, "Privacy", {right, 0, half, RowHeight}, "menu.privacy", MenuInterfaceIds::Privacy));
    // The section keeps its own copies, because the data belongs to the template's builder
    // function and is gone when that returns.
    section->tosLink = build.data.tosLink;
    section->privacyLink = build.data.privacyLink;
    // Our own sentence, whose links are the same two pages.
    engine::RichTextLabel* note = build.RichLabel(object, "Note", {0, RowStep, build.width, 44}, build.theme.textSizes.small, true);
    // RichLabel hands the object back switched on, so it goes off once more while the
    // LocalizableText is added and given its key.
    note->GetObject().SetActive(false);
    auto* noteText = note->GetObject().AddComponent<LocalizableText>();
    noteText->Text = LocalizableTextProperty::FromKey("menu.legal_note");
    note->GetObject().SetActive(true);
    // The terms link goes first and the privacy link second; swapping them would swap the pages in
    // the sentence.
    noteText->SetText(build.data.tosLink, build.data.privacyLink);
    // It gets no text here: GameMenuLegalUI writes the line when the section shows and rewrites it
    // when an id changes.
    section->versionText = engine::ComponentHandle<engine::RichTextLabel>(
        build.RichLabel(object, "Version", {0, RowStep + 48, build.width, 28}, build.theme.textSizes.small, false));
    return section;
}

}  // namespace

// The language picker is registered first because the menu's builder needs its screen. Calling
// this again is harmless to the menu's template: Has skips the second registration, and the lookup
// at the end answers the existing one.
IScreen* GameMenuScreen::Register(engine::TemplateRegistry& templates) {
    IScreen* languageScreen = LanguageSelectScreen::Register(templates);
    if (!templates.Has(TemplateName)) {
        // The picker's pointer is captured by value, so the stored builder doesn't depend on a
        // local of Register.
        templates.Register(TemplateName, [languageScreen](engine::Object& root) {
            engine::AssetResult<GameMenuConfig> loaded = engine::Assets().Load<GameMenuConfig>(GameMenuConfig::AssetId);
            if (!loaded) Logger("GameMenuScreen").Error(loaded.error);
            // A failed load is logged and the menu is still built, from a default GameMenuConfig.
            // The data is a copy, so the sections are filled from it without holding on to the
            // loaded asset.
            const GameMenuConfig data = loaded ? *loaded.asset : GameMenuConfig{};
            UiKit kit(root.GetWorld());
            const engine::Theme& theme = kit.Theme();
            const float w = PanelWidth, h = PanelHeight, inset = theme.padding;
            SimpleButton* catcher = kit.ClickCatcher(root, MenuInterfaceIds::MenuOutside);
            engine::Object* panel = &kit.ModalPanel(root, {w, h})->GetObject();

            auto* screen = root.AddComponent<GameMenuScreen>();
            screen->screenId = TemplateName;
            screen->clickCatcher = engine::ComponentHandle<SimpleButton>(catcher);
            kit.Label("Title", panel, {inset, 16, w - 2 * inset, 48}, "menu.title", theme.textSizes.title, theme.colors.text, true);
            // The close button is placed from the bottom edge: with a button height of 64 and a
            // padding of 20 it would start at 920 - 64 - 20 = 836.
            screen->CloseButton = engine::ComponentHandle<StatefulButton>(
                kit.Button("Close", panel, {inset, h - theme.buttonHeight - inset, w - 2 * inset, theme.buttonHeight},
                           theme.primaryButton, "common.close", MenuInterfaceIds::MenuClose));
            screen->sectionsTop = HeaderHeight;
            screen->sectionGap = theme.spacing;

            MenuBuilder build(kit, panel, data);
            // The order here is the order on screen from top to bottom, since StackShownSections
            // walks the list as it was filled. Braced initialisers run left to right, so the
            // sections are also created in this order.
            ConditionalSubUI* sections[] = {BuildGameSection(build, languageScreen), BuildGamesServiceSection(build),
                                                  BuildRestoreSection(build),  BuildSubscriptionSection(build),
                                                  BuildXPromoSection(build),   BuildLegalSection(build)};
            for (ConditionalSubUI* section : sections) screen->subUiList.emplace_back(section);
        });
    }
    engine::Object* asset = templates.Asset(TemplateName);
    // The result is null when the registry has no asset under this name, so a caller has to allow
    // for that.
    return asset != nullptr ? asset->GetComponent<IScreen>() : nullptr;
}

// What belongs to the whole time the menu is open is set up on the first show alone. Repeating it
// when a covering screen closes would add the listeners a second time.
void GameMenuScreen::OnShow(bool firstTime) {
    if (firstTime) {
        SetFastSync(true);
        BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &GameMenuScreen::onBackButton));
        // Remembers that a callback is registered, so that StopHearingBackKey removes it once and
        // a menu that was not shown removes nothing.
        hearsBackKey = true;
        if (SimpleButton* catcher = clickCatcher.Get()) {
            listeners.push_back(
                catcher->Clicked.Subscribe(engine::Delegate<void(SimpleButton&)>::Bind(this, &GameMenuScreen::onClickCatcher)));
        }
        if (StatefulButton* close = CloseButton.Get()) {
            listeners.push_back(
                close->Clicked.Subscribe(engine::Delegate<void(StatefulButton&)>::Bind(this, &GameMenuScreen::onCloseButton)));
        }
    }
    // A screen above the menu (the language picker) hides and re-shows every section, each of
    // which subscribes its buttons afresh.
    ConditionalSubUIHelper::HandleOnShow(subUiList);
    // Stacking comes after HandleOnShow because it reads which sections are active.
    StackShownSections();
}

void GameMenuScreen::OnHide(bool lastTime) {
    // A hide that isn't the last, as when the language picker opens above, keeps the fast upload,
    // the back callback and the menu's own listeners. The sections are told of either kind of
    // hide.
    if (lastTime) {
        SetFastSync(false);
        StopHearingBackKey();
        listeners.clear();
    }
    ConditionalSubUIHelper::HandleOnHide(subUiList);
}

// Covers a menu destroyed without a last hide. After a normal close both calls return at once,
// because OnHide has already reset fastSyncOn and hearsBackKey, so the upload service isn't told
// twice.
void GameMenuScreen::OnDestroy() {
    AutoInitScreen::OnDestroy();
    SetFastSync(false);
    StopHearingBackKey();
}

void GameMenuScreen::SetFastSync(bool on) {
    // Only a menu that switched it on switches it off: a template or a menu never shown leaves
    // the upload alone.
    if (on == fastSyncOn) return;
    // Recorded before the service is called, so the flag already holds the new mode while the call
    // runs.
    fastSyncOn = on;
    KestrelV2GameDBService::Instance().SetFastSyncMode(on);
}

void GameMenuScreen::StopHearingBackKey() {
    if (!hearsBackKey) return;
    hearsBackKey = false;
    // The callback to remove is named by the same object and method that OnShow added, so the two
    // Bind calls must stay alike.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &GameMenuScreen::onBackButton));
}

// All three ways of closing come here. Without a config or a callback nothing happens and the menu
// stays open; the menu doesn't close itself, it just reports.
void GameMenuScreen::Answer() {
    // Directly, not through the once-only path: the hub's answer is a pop, and a second pop of a
    // menu already gone completes without effect.
    if (config != nullptr && config->ClosedCallback) config->ClosedCallback();
}

// Walks the list with a running top edge. With a start of 80 and a gap of 12, the game section,
// 280 high, lies at 80 and the next shown one at 80 + 280 + 12 = 372. If the games-service section
// is off, the restore section takes 372 and the one after it 444.
void GameMenuScreen::StackShownSections() {
    float y = sectionsTop;
    for (const auto& handle : subUiList) {
        ConditionalSubUI* section = handle.Get();
        // A section that is gone or switched off is passed over before y moves, so it leaves
        // neither its height nor its gap behind.
        if (section == nullptr || !section->GetObject().ActiveSelf()) continue;
        engine::RectTransform& rect = engine::RectTransform::Ensure(section->GetObject());
        // The x set by AddSection, the left inset, is kept; just the height in the column changes.
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
        y += rect.SizeDelta().y + sectionGap;
    }
}
