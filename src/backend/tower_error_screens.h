#pragma once
// The tower scene's error screens: for a refused journal the sync-error screen of the reason, whose
// confirmation leads to the restore from the server. The first instance is the installed
// ErrorScreenUI; a later one removes its own object. Main thread only.

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/backend_services.h"
#include "ui/framework/i_screen.h"

class ScreenController;

class TowerErrorScreens : public engine::Component, public ErrorScreenUI {
public:
    // Set by the scene's builder; without a controller the menu layer's is used.
    engine::ComponentHandle<ScreenController> screenController;
    engine::ComponentHandle<IScreen> oldLocalDbErrorScreen;
    engine::ComponentHandle<IScreen> serverDeniedErrorScreen;

    // Nothing for None or a missing template; else the callback runs once the player confirmed and
    // the screen is gone.
    void ShowConflictScreen(ValidationErrorType type, std::function<void()> callback) override;
    // The account-conflict screen is not part of this build: the conflict stays pending, and the
    // callback never runs.
    void ShowGoogleConflictError(std::function<void(GoogleConflictScreen::ConflictAnswer)> callback) override;

    // Puts the scene's screens in place: the four templates and this component on `world`.
    static TowerErrorScreens* AddTo(engine::World& world);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ScreenController* Controller() const;
};
