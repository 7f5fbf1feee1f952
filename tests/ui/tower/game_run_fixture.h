#pragma once
// A whole run of the game in a headless engine at the phone's screen size: the start-up scenes,
// the lifecycle, the transit scene and the real tower scene over the game's assets, the real
// database and journal in a scratch folder, a frame stepper with its manual UTC clock, a fixed
// time zone, English texts and the disconnected services. Pictures of a frame are drawn
// offscreen and kept in the test's working folder for a human look.
//
//   GameRun run;
//   run.StartGame();
//   ASSERT_TRUE(run.StepUntilTower("Tower_01"));

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stepper.h"
#include "engine/files/fault_injecting_file_system.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_presenter.h"
#include "game/economy/economy_hooks.h"
#include "game/tower/tower_context.h"
#include "support/recording_log.h"
#include "support/scratch_folder.h"
#include "transactions/i_transaction.h"
#include "ui/framework/screen_controller.h"

// The tower map of these runs: a screen that shows nothing and keeps its config, so the test
// answers for the player.
class ScriptedMapScreen final : public IScreen {
public:
    static constexpr const char* TemplateName = "ScriptedMap";

    void Init(std::shared_ptr<ScreenData> received) override { data = std::move(received); }
    void OnShow(bool) override {}
    void OnHide(bool) override {}
    void FadeIn(engine::Action callback) override { callback(); }
    void FadeOut(engine::Action callback) override { callback(); }

    std::shared_ptr<ScreenData> data;
};

class GameRun {
public:
    // 2021-03-01T10:00:00Z.
    static constexpr engine::DateTime Start = engine::DateTime::Utc(637501896000000000);

    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Loads the first scene of a run.
    void StartGame();
    // Steps until the tower scene's hub shows that tower and the menu layer is idle; false after
    // `maxFrames`.
    bool StepUntilTower(const std::string& towerId, int maxFrames = 600);
    engine::Engine& Engine() { return *engine; }
    // The game's file layer; unarmed it only passes every call on.
    engine::FaultInjectingFileSystem& Faults() { return *faults; }
    engine::FrameStepper& Stepper() { return *stepper; }

    // The hub of the running tower scene, or null.
    TowerContext* Hub() const { return TowerContext::Instance(); }
    ScreenController* Menu() const { return ScreenController::MenuInstance(); }
    // The screen component of that type on top of the menu layer, or null.
    template <class Screen>
    Screen* TopScreen() const {
        ScreenController* menu = Menu();
        if (menu == nullptr || menu->ScreenCount() == 0) return nullptr;
        const auto& children = menu->GetObject().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (Screen* screen = (*it)->GetComponent<Screen>(); screen && !screen->IsDisposed()) return screen;
        }
        return nullptr;
    }

    // The journal's record class names, in order.
    std::vector<std::string> JournalClasses() const;
    std::vector<TransactionPtr> Journal() const;

    // Draws the current frame offscreen, keeps it as `pictureName` when given.
    void Render(const char* pictureName = nullptr);
    const engine::DrawList& Frame() const { return presenter->Frame(); }
    // Pixels in the box for which `matches` holds, and those light like text on the dark theme.
    int CountPixels(const engine::Rect& box, const std::function<bool(engine::Color)>& matches) const;
    int LightPixels(const engine::Rect& box) const;
    // The texts drawn in the last rendered frame.
    std::vector<std::string> DrawnTexts() const;

    RecordingLog log;
    engine::AudioMixer mixer;

private:
    void RegisterScenes();

    ScratchFolder folder;
    ScratchFolder secrets;
    std::shared_ptr<engine::FaultInjectingFileSystem> faults;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::FrameStepper> stepper;
    std::unique_ptr<engine::UiEventSystem> events;
    std::unique_ptr<engine::UiPresenter> presenter;
    std::unique_ptr<engine::OffscreenRenderer> target;
    std::unique_ptr<IShipFlightTimes> flightTimes;
};
