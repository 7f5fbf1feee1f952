#pragma once
// The scene "boot": the start-up sequence proper, one step per frame, from cancelling the local
// notifications to the switch into the first tower. The scene is entered again after a transit
// without a record and after a restore from the server; each entry runs the whole sequence, and
// the database start-up, the first-start steps and the player id only when the database needs
// them.
//
// Steps (each ends by waiting one frame unless it waits for something else):
//   0  notifications cancelled, frame rate, screen sleep, music and sound, socket address and
//      remote configuration, drag threshold, build hash; database start-up when it is Unknown
//      or in a server recovery
//   1  database start-up once more when the first one ended in a server recovery
//   2  first start (no live transaction): A/B group drawn, consent screens until consent is given;
//      a later start without a consent record asks again before anything gets a consent flag
//   3  the first-start record, retried each frame until the database accepts it
//   4  A/B group from the database; the player id, once
//   5  ad consent and the ad libraries, waited for
//   7  session start, tapped notification, backend identity (login or registration)
//   8  journal upload;  9  inbox
//   11 games-service sign-in, waited for;  12 tracking;  13 telemetry, premium boosts
//   14 tutorial UI;  15 credits balance from the database;  16 switch to "Tower_01"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/subscription.h"
#include "foundation/logger.h"
#include "game/backend_services.h"
#include "game/boot/consent_screen_configs.h"
#include "game/platform_services.h"
#include "ui/framework/i_screen.h"

class BootContext : public engine::Component {
public:
    // The boot component of the loaded boot scene, or null.
    static BootContext* Instance() { return instance; }

    // Set by the scene's builder: the templates of the two consent screens.
    IScreen* DSGVOScreen_v2 = nullptr;
    IScreen* DSGVOManageScreen_v2 = nullptr;

    // The start-up routine, run when the component starts.
    engine::Routine Start();

    // Stores the credentials the backend made for this device. A refusal is logged with the user
    // id; the password never reaches a log line. It listens from the registration on, also after
    // the boot scene has gone (the reply may come late), until the next boot's registration.
    static void onNewCredentials(std::string userId, std::string password);

    // The consent screens, pushed on the menu layer.
    void ShowDSGVO_v2();
    void ShowDSGVO_v2_Manage();

    // The step the routine is at (0 to 16); it never goes back.
    int Step() const { return step; }
    bool IsFirstStart() const { return isFirstStart; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct InitState {
        bool adsInitialized = false;
        bool googleInitialized = false;
    };
    struct FirstStartState {
        std::string abGroup;
    };

    void OnConsentAnswer(bool acceptAll);
    void OnManageAnswer(ConsentChoices result);
    engine::Routine InitializeDatabase();
    void ApplyDisplayAndAudioSettings();

    static Logger log;
    static BootContext* instance;

    // A callback that raises the flag of this run, unless the component is gone by then.
    std::function<void()> Completion(bool InitState::*flag);
    static IRemoteConfigService::ABGroupGetter KeptGroup(std::string group);

    int step = 0;
    bool isFirstStart = false;
    InitState initState;
    FirstStartState firstStartState;
};
