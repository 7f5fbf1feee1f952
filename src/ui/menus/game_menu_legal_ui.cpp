/*
 * Opens two configured links from two buttons and keeps a one-line status text up to date. The
 * click listeners live from OnShow to OnHide, while the text is refreshed by OnShow and by each
 * OnUpdate through updateVersionText. That method gathers the local and server record ids, and
 * passes them to VersionLine, which does the formatting and touches no state.
 */
#include "ui/menus/game_menu_legal_ui.h"

#include "backend/kestrel_v2_game_db_service.h"
#include "engine/system/application.h"
#include "foundation/sanity_check_util.h"
#include "game/build_config/client_build_config_manager.h"
#include "statedb/transaction_db_manager.h"
#include "ui/menus/link_platform.h"

namespace {

using ClickListener = engine::Delegate<void(StatefulButton&)>;

}  // namespace

void GameMenuLegalUI::OnShow() {
    listeners.clear();
    if (StatefulButton* button = tosButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuLegalUI::onTos)));
    }
    if (StatefulButton* button = privacyButton.Get()) {
        listeners.push_back(button->Clicked.Subscribe(ClickListener::Bind(this, &GameMenuLegalUI::onPrivacy)));
    }
    updateVersionText();
}

void GameMenuLegalUI::OnHide() { listeners.clear(); }

bool GameMenuLegalUI::DoSanityCheck(ISanityCheckLogger& logger) const {
    // Both results are taken before they are combined, so a bad terms link doesn't keep the
    // privacy link from being checked and logged.
    const bool tos = SanityCheckUtil::checkLink(NullableString(tosLink), "tosLink", this, logger);
    const bool privacy = SanityCheckUtil::checkLink(NullableString(privacyLink), "privacyLink", this, logger);
    return tos && privacy;
}

std::string GameMenuLegalUI::VersionLine(std::string_view appVersion, std::string_view buildHash, std::uint64_t latestLive,
                                         std::optional<std::uint64_t> serverTransaction) {
    // With latestLive 1234 and a server id of 1231 the line ends in "(Not synced: 3)"; with a
    // server id of 1240 it ends in 0.
    std::string line = "v" + std::string(appVersion) + " - " + std::string(buildHash) + " " + std::to_string(latestLive);
    if (!serverTransaction) return line + " (Connecting...)";
    // A server ahead of this device (a restore on its way) has nothing left to upload; the plain
    // difference would wrap to a number near 1.8e19.
    const std::uint64_t pending = latestLive > *serverTransaction ? latestLive - *serverTransaction : 0;
    return line + " (Not synced: " + std::to_string(pending) + ")";
}

void GameMenuLegalUI::updateVersionText() {
    engine::RichTextLabel* label = versionText.Get();
    if (label == nullptr) return;
    const KestrelV2GameDBService& upload = KestrelV2GameDBService::Instance();
    // Empty means no answer yet, which must stay distinct from a server id of 0.
    const std::optional<std::uint64_t> server =
        upload.HasReceivedLastServerTransaction() ? std::optional<std::uint64_t>(upload.LastServerTransaction()) : std::nullopt;
    const std::uint64_t latest = TransactionDBManager::Instance().LatestLiveTransaction();
    // The flag matters on the first call: a latest id of 0 and no server answer equal the fields'
    // starting values, and without lineShown the label would never get its text in that state.
    if (lineShown && latest == shownLatest && server == shownServer) return;
    lineShown = true;
    shownLatest = latest;
    shownServer = server;
    label->text = VersionLine(engine::App().Facts().version, ClientBuildConfigManager::Instance().BuildHash(), latest, server);
}

void GameMenuLegalUI::onTos(StatefulButton&) { OpenMenuLink(tosLink); }

void GameMenuLegalUI::onPrivacy(StatefulButton&) { OpenMenuLink(privacyLink); }
