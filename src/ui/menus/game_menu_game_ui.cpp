/*
 * Connects the buttons and switches of the game section to settings, audio, display, links and the
 * language picker. OnShow loads the stored settings into the switches and then subscribes the
 * handlers; OnHide drops the subscriptions again. A switch handler writes the local setting first
 * and, where something else depends on it, passes on the value read back. Link buttons end in
 * OpenMenuLink, and the language button pushes a picker whose callback sets the language.
 */
#include "ui/menus/game_menu_game_ui.h"

#include <memory>

#include "engine/render/display_settings.h"
#include "engine/system/application.h"
#include "engine/system/url_escape.h"
#include "foundation/sanity_check_util.h"
#include "game/backend_services.h"
#include "game/lifecycle/audio_manager.h"
#include "services/settings/local_settings_manager.h"
#include "services/tracking/fb_helper.h"
#include "ui/framework/language_manager.h"
#include "ui/framework/screen_controller.h"
#include "ui/menus/language_select_screen.h"

namespace {

using ClickListener = engine::Delegate<void(StatefulButton&)>;
using ToggleListener = engine::Delegate<void(ToggleButton&)>;

}  // namespace

void GameMenuGameUI::OnShow() {
    // Two shows without a hide between them would otherwise leave each handler subscribed twice.
    listeners.clear();
    if (LocalizableText* label = playerId.Get()) label->SetText(IBackendUserService::Instance().UserHandle());
    if (StatefulButton* button = discordButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGameUI::onDiscord)));
    }
    if (StatefulButton* button = facebookButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGameUI::onFacebook)));
    }
    if (StatefulButton* button = supportButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGameUI::onSupport)));
    }
    const LocalSettingsManager& settings = LocalSettingsManager::Instance();
    // One row per switch: its handle, the stored state and the handler. A further switch needs
    // only another row.
    const struct {
        const engine::ComponentHandle<ToggleButton>& toggle;
        bool state;
        void (GameMenuGameUI::*handler)(ToggleButton&);
    } switches[] = {{musicButton, settings.Music(), &GameMenuGameUI::onMusic},
                    {sfxButton, settings.SFX(), &GameMenuGameUI::onSfx},
                    {sleepModeButton, settings.SleepMode(), &GameMenuGameUI::onSleepMode},
                    {textsOnButton, settings.TextsOn(), &GameMenuGameUI::onTextsOn}};
    for (const auto& entry : switches) {
        ToggleButton* toggle = entry.toggle.Get();
        if (toggle == nullptr) continue;
        // The stored state is set before the handler is subscribed, so loading it cannot be taken
        // for a player's change and written back.
        toggle->SetState(entry.state);
        listeners.push_back(toggle->Toggeled.Subscribe(ToggleListener::Bind(this, entry.handler)));
    }
    if (StatefulButton* button = languageButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuGameUI::onLanguage)));
    }
}

void GameMenuGameUI::OnHide() { listeners.clear(); }

bool GameMenuGameUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    bool sound = true;
    const struct {
        const std::string& value;
        const char* name;
    } links[] = {{discordLink, "discordLink"}, {fbAndroidLink, "fbAndroidLink"}, {fbIOSLink, "fbIOSLink"},
                 {fbOtherLink, "fbOtherLink"}, {email, "email"}};
    // The loop goes on after a failure, so one run reports every bad entry and not just the first.
    for (const auto& link : links) {
        if (!SanityCheckUtil::checkLink(NullableString(link.value), link.name, this, logger)) sound = false;
    }
    return sound;
}

// Only the subject is escaped; the address goes in as it is. For the product "My Game" and the
// handle "A+1" the subject becomes "My%20Game%20A%2B1".
std::string GameMenuGameUI::SupportMailLink(std::string_view email, std::string_view productName,
                                            const std::optional<std::string>& handle) {
    std::string subject(productName);
    if (handle) subject += " " + *handle;
    // A "+" of the subject itself is escaped as "%2B", so only blanks come out as "%20".
    return "mailto:" + std::string(email) + "?subject=" + engine::UrlEscape(subject, engine::BlankEscape::Percent20);
}

// Both conditions are needed for an app link: an iPhone without the app gets the general link, and
// so does any other platform. The result refers to a member, so it must not outlive this section.
const std::string& GameMenuGameUI::FacebookLink(LinkPlatform platform, bool appInstalled) const {
    if (appInstalled && platform == LinkPlatform::Android) return fbAndroidLink;
    if (appInstalled && platform == LinkPlatform::IPhone) return fbIOSLink;
    return fbOtherLink;
}

void GameMenuGameUI::onDiscord(StatefulButton&) { OpenMenuLink(discordLink); }

void GameMenuGameUI::onFacebook(StatefulButton&) { OpenMenuLink(FacebookLink(RunningLinkPlatform(), FBHelper::IsFBAppInstalled())); }

void GameMenuGameUI::onSupport(StatefulButton&) {
    const IBackendUserService& user = IBackendUserService::Instance();
    // Without a handle the subject is the product name alone, with no blank at its end.
    const std::optional<std::string> handle = user.HasHandle() ? std::optional<std::string>(user.UserHandle()) : std::nullopt;
    OpenMenuLink(SupportMailLink(email, engine::App().Facts().productName, handle));
}

void GameMenuGameUI::onLanguage(StatefulButton&) {
    ScreenController* menu = ScreenController::MenuInstance();
    IScreen* picker = languageScreen.Get();
    // Without the menu's controller or the picker there is nowhere to show the choice, so the
    // press is ignored.
    if (menu == nullptr || picker == nullptr) return;
    auto config = std::make_shared<LanguageSelectScreenConfig>();
    config->currentLanguage = LanguageManager::Instance().Language();
    // Closing without a choice answers the opened language, which is set again all the same.
    config->ClosedCallback = [picker](SupportedLanguages language) {
        // The callback keeps only the picker and asks for the controller again, so it depends
        // neither on this section nor on the controller that was there at the press.
        LanguageManager::Instance().SetLanguage(language);
        if (ScreenController* layer = ScreenController::MenuInstance()) layer->PopScreen(picker);
    };
    menu->PushScreen(picker, std::move(config));
}

void GameMenuGameUI::onMusic(ToggleButton& toggle) {
    LocalSettingsManager& settings = LocalSettingsManager::Instance();
    settings.SetMusic(toggle.State());
    // Audio follows the value the settings now hold, not the switch, so the two cannot drift apart
    // if the setting ends up different.
    AudioManager::Instance().SetMusic(settings.Music());
}

void GameMenuGameUI::onSfx(ToggleButton& toggle) {
    LocalSettingsManager& settings = LocalSettingsManager::Instance();
    settings.SetSFX(toggle.State());
    AudioManager::Instance().SetSFX(settings.SFX());
}

void GameMenuGameUI::onSleepMode(ToggleButton& toggle) {
    LocalSettingsManager& settings = LocalSettingsManager::Instance();
    settings.SetSleepMode(toggle.State());
    // Switched on, the screen may sleep after the system's own timeout; switched off, it stays
    // awake.
    engine::Display().sleepTimeout = settings.SleepMode() ? engine::SleepTimeout::SystemSetting : engine::SleepTimeout::NeverSleep;
}

// Only the setting is written; unlike music and sound, nothing else is told here.
void GameMenuGameUI::onTextsOn(ToggleButton& toggle) { LocalSettingsManager::Instance().SetTextsOn(toggle.State()); }
