// The games service's achievement view over the running game: it lists the account's file, takes
// every tap while it is up, and the first tap closes it.

#include "app/games_service_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/core/world.h"
#include "engine/files/disk_file_system.h"
#include "engine/files/file_system.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "game/platform_services/google_play_plugin.h"
#include "game/platform_services/google_play_settings_manager.h"
#include "platform/device_folder.h"
#include "platform/local_games_service.h"
#include "support/scratch_folder.h"

namespace {

// Runs the achievement view over a live engine, with a full-screen click catcher beneath it that
// counts the taps reaching the game. A call to the plugin or the service ends in the presenter
// lambda, which opens the view; frames advance only when a test steps them. The constructor sets
// the process-wide file system, plugin singletons and games service and the destructor clears
// them, so two instances must not be alive at once.
class ViewRun {
public:
    ViewRun() {
        engine::SetFiles(std::make_shared<engine::DiskFileSystem>(data.Path()));
        GooglePlayPlugin::ResetInstance();
        GooglePlaySettingsManager::ResetInstance();
        // The account file is on disk before a service is created over the same folder, so the
        // service finds a signed-in user with two achievements whenever it reads it.
        EXPECT_TRUE(device.WriteJson(platform::LocalGamesService::FileName,
                                     {{"signedIn", true},
                                      {"userId", "g1"},
                                      {"idToken", "opaque"},
                                      {"achievements", {{"first_floor", "2027-01-04T08:00:00Z"}, {"vip", "2027-01-05T09:30:00Z"}}}}));
        service = std::make_shared<platform::LocalGamesService>(device);
        service->SetViewPresenter([](const std::string& title, const std::vector<std::string>& lines) {
            ShowGamesServiceView(title, lines);
        });
        platform::SetGamesService(service);

        // The game below: a full-screen layer that counts the taps reaching it.
        engine::Object* game = engine.GetWorld().CreateObject("Game");
        game->AddComponent<engine::Canvas>();
        engine::ClickCatcher* catcher = game->AddComponent<engine::ClickCatcher>();
        catcher->Clicked.Add(engine::Delegate<void()>::Lambda([this] { ++gameTaps; }, this));
    }
    // The body runs before the members are destroyed, so the process-wide pointers are dropped
    // while the folders, the service and the engine still exist.
    ~ViewRun() {
        GooglePlayPlugin::ResetInstance();
        GooglePlaySettingsManager::ResetInstance();
        platform::SetGamesService(nullptr);
        engine::SetFiles(nullptr);
    }

    // Press and release are both fed before a single step, so the whole click falls in one frame.
    // The point is the middle of a 540 by 960 screen.
    void Tap() {
        engine.GetInput().FeedPointerDown({270, 480});
        engine.GetInput().FeedPointerUp({270, 480});
        stepper.Step();
    }

    ScratchFolder data;
    ScratchFolder deviceFolder;
    // Declaration order matters from here on: the device needs its folder, and the stepper, event
    // system and presenter need the engine, so each is built after what it uses and destroyed
    // before it.
    platform::DeviceFolder device{deviceFolder.Path()};
    std::shared_ptr<platform::LocalGamesService> service;
    engine::Engine engine;
    engine::FrameStepper stepper{engine, 1.0 / 60.0};
    engine::UiEventSystem events{engine};
    engine::UiPresenter presenter{engine.GetWorld(), engine::colors::Black};
    int gameTaps = 0;
};

TEST(GamesServiceView, ListsTheAccountsAchievementsAboveTheGameAndATapClosesIt) {
    ViewRun run;
    GooglePlayPlugin::Instance().ShowAchievements();
    run.stepper.Step();
    engine::Object* view = ShownGamesServiceView();
    ASSERT_NE(view, nullptr);
    const engine::Text* entries = view->FindChild("Entries")->GetComponent<engine::Text>();
    EXPECT_EQ(entries->text, "first_floor  2027-01-04T08:00:00Z\nvip  2027-01-05T09:30:00Z\n");

    std::unique_ptr<engine::OffscreenRenderer> target = engine::OffscreenRenderer::Create(540, 960);
    ASSERT_NE(target, nullptr);
    run.presenter.Render(*target);
    EXPECT_TRUE(target->SavePng("games_service_achievements.png"));

    run.Tap();
    run.stepper.Step();
    EXPECT_EQ(ShownGamesServiceView(), nullptr);
    EXPECT_EQ(run.gameTaps, 0) << "the tap that closed the view stays with it";
    // With the view gone the same tap counts, which shows that the zero above came from the view
    // taking the tap and not from a game layer that hears nothing.
    run.Tap();
    EXPECT_EQ(run.gameTaps, 1);
}

TEST(GamesServiceView, NothingOpensWhileSignedOut) {
    ViewRun run;
    GooglePlayPlugin::Instance().SignOut({});
    run.stepper.Step();
    GooglePlayPlugin::Instance().ShowLeaderboards();
    // Asked of the service directly as well, so the result does not rest on the plugin alone.
    run.service->ShowAchievements();
    EXPECT_EQ(ShownGamesServiceView(), nullptr);
}

}  // namespace
