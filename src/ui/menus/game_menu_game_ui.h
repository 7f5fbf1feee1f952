#pragma once
// The game menu's game section: the player's id, the music, sound, screen-sleep and texts
// switches, the language picker, the support mail and the social links. Each switch writes its
// local setting and applies it at once; the language picker's answer becomes the current
// language.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "foundation/sanity_check_logger.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/stateful_button.h"
#include "ui/framework/supported_languages.h"
#include "ui/framework/toggle_button.h"
#include "ui/menus/link_platform.h"

class GameMenuGameUI final : public ConditionalSubUI {
public:
    // Set by the template's builder.
    engine::ComponentHandle<LocalizableText> playerId;
    engine::ComponentHandle<StatefulButton> discordButton;
    engine::ComponentHandle<StatefulButton> facebookButton;
    engine::ComponentHandle<StatefulButton> supportButton;
    engine::ComponentHandle<StatefulButton> languageButton;
    std::string discordLink;
    std::string fbAndroidLink;
    std::string fbIOSLink;
    std::string fbOtherLink;
    std::string email;
    engine::ComponentHandle<ToggleButton> musicButton;
    engine::ComponentHandle<ToggleButton> sfxButton;
    engine::ComponentHandle<ToggleButton> sleepModeButton;
    engine::ComponentHandle<ToggleButton> textsOnButton;
    engine::ComponentHandle<IScreen> languageScreen;

    void OnShow() override;
    void OnHide() override;
    // Reports each malformed link or address; true when all five are sound.
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    // "mailto:" + email + "?subject=" + the product name, followed by " " + the player's handle
    // when there is one, escaped with every blank as "%20".
    static std::string SupportMailLink(std::string_view email, std::string_view productName,
                                       const std::optional<std::string>& handle);
    // The social network's app page where the app is installed on Android or the iPhone, else
    // its web page.
    const std::string& FacebookLink(LinkPlatform platform, bool appInstalled) const;

private:
    void onDiscord(StatefulButton&);
    void onFacebook(StatefulButton&);
    void onSupport(StatefulButton&);
    void onLanguage(StatefulButton&);
    void onMusic(ToggleButton& toggle);
    void onSfx(ToggleButton& toggle);
    void onSleepMode(ToggleButton& toggle);
    void onTextsOn(ToggleButton& toggle);

    std::vector<engine::Subscription> listeners;
};
