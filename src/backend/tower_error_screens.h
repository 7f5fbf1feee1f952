#pragma once
// The tower scene's error screens: for a refused journal the sync-error screen of the reason, whose
// confirmation leads to the restore from the server; for a games account of another backend user
// the conflict screen, with the production of both games. The first instance is the installed
// ErrorScreenUI; a later one removes its own object. Main thread only.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object_handle.h"
#include "game/backend_services.h"
#include "game/balancing/towers_list.h"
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
    engine::ComponentHandle<IScreen> googleConflictScreen;
    // The towers the production figures sum over.
    std::shared_ptr<const TowersList> towers;

    // The conflict screen of the pending conflict; the callback gets the answer once the screen is
    // gone. Nothing without a pending conflict, a template or a controller.
    void ShowGoogleConflictError(std::function<void(GoogleConflictAnswer)> callback) override;

    // Puts the scene's screens in place: the templates, the towers and this component on `world`.
    static TowerErrorScreens* AddTo(engine::World& world);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ScreenController* Controller() const;
};
