#pragma once
// The game menu's legal section: the terms and privacy links, and the version line, rebuilt every
// frame while the section shows, so the count of records the server has not acknowledged yet
// falls as the upload catches up:
//   "v1.4.2 - 9f3c2a 1234 (Not synced: 3)"   or, before the server's first answer,
//   "v1.4.2 - 9f3c2a 1234 (Connecting...)"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/rich_text_label.h"
#include "foundation/sanity_check_logger.h"
#include "ui/framework/conditional_sub_ui.h"
#include "ui/framework/stateful_button.h"

class GameMenuLegalUI final : public ConditionalSubUI {
public:
    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> tosButton;
    engine::ComponentHandle<StatefulButton> privacyButton;
    std::string tosLink;
    std::string privacyLink;
    engine::ComponentHandle<engine::RichTextLabel> versionText;

    void OnShow() override;
    void OnHide() override;
    bool DoSanityCheck(ISanityCheckLogger& logger) const;

    // "v" + version + " - " + build hash + " " + the latest local record id, then
    // " (Not synced: N)" with N the records past the server's id (0 when the server is ahead),
    // or " (Connecting...)" while no server id has arrived.
    static std::string VersionLine(std::string_view appVersion, std::string_view buildHash, std::uint64_t latestLive,
                                   std::optional<std::uint64_t> serverTransaction);

protected:
    void OnUpdate(double deltaSeconds) override { updateVersionText(); }

private:
    void updateVersionText();
    void onTos(StatefulButton&);
    void onPrivacy(StatefulButton&);

    std::vector<engine::Subscription> listeners;
    // What the label shows now, so a frame in which nothing changed builds no text.
    bool lineShown = false;
    std::uint64_t shownLatest = 0;
    std::optional<std::uint64_t> shownServer;
};
