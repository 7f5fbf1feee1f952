#pragma once
// The account-conflict screen: the games account belongs to another backend user, and the player
// chooses which game to keep. It shows this device's production and the other game's (with its
// last login; "unknown" when the other game's towers could not be read). Keeping either game asks
// for a confirmation on this screen's own stack first; signing out ("conflict_logout") answers at
// once. The back key does nothing. It answers once.

#include <memory>
#include <optional>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/system/date_time.h"
#include "game/backend_services.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

class GoogleConflictScreenConfig : public TypedScreenConfig<GoogleConflictAnswer> {
public:
    engine::DateTime RemoteAccountLogin;  // UTC
    // Credits per second; none when the other game's towers are not known.
    std::optional<double> RemoteAccountProduction;
    double LocalAccountProduction = 0;
};

class GoogleConflictScreen : public IAnimatedScreen {
public:
    using ConflictAnswer = GoogleConflictAnswer;
    using Config = GoogleConflictScreenConfig;
    static constexpr const char* TemplateName = "GoogleConflictScreen";

    // Set by the template's builder.
    engine::ComponentHandle<StatefulButton> localButton;
    engine::ComponentHandle<StatefulButton> remoteButton;
    engine::ComponentHandle<StatefulButton> logoutButton;
    engine::ComponentHandle<LocalizableText> localProduction;
    engine::ComponentHandle<LocalizableText> remoteProduction;
    // Shown in place of remoteProduction while the other game's production is unknown.
    engine::ComponentHandle<LocalizableText> remoteProductionUnknown;
    engine::ComponentHandle<IScreen> confirmScreen;

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    // This screen's template and its confirmation's.
    static void Register(engine::TemplateRegistry& templates);

protected:
    void OnDestroy() override;

private:
    void onLocal(StatefulButton&) { confirm(false, ConflictAnswer::UseLocal); }
    void onRemote(StatefulButton&) { confirm(true, ConflictAnswer::UseRemote); }
    void onLogout(StatefulButton&);
    // The back key stops here: the screen is left only through its buttons.
    void ignoreBack() {}
    void confirm(bool syncFromCloud, ConflictAnswer answer);

    std::shared_ptr<Config> config;
    bool confirming = false;
    engine::Subscription localClicks;
    engine::Subscription remoteClicks;
    engine::Subscription logoutClicks;
};

// The device's default text of a local date and time, "2027-01-04 09:00".
std::string LocalDateTimeText(engine::DateTime utc);
