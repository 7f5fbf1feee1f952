#pragma once
// A scene's tutorial runner. It starts the first listed tutorial whose start conditions hold,
// runs its script frame by frame until the script ends, and then looks again; one tutorial runs
// at a time. The runner keeps no record: a tutorial counts as done only through its own script.
//
//   TutorialContext* runner = object->AddComponent<TutorialContext>();
//   runner->tutorials = towerTutorials;   // before the component starts
//
// One runner lives at a time; a second one removes its object. A script still running when the
// scene ends is dropped where it is, without leaving its current command.

#include "engine/core/component.h"
#include "game/tutorial_services.h"
#include "script/state_machine.h"
#include "tutorial/tutorial_config.h"

#include <memory>

class TutorialContext final : public engine::Component, public ITutorialRunner {
public:
    // The live runner, or null.
    static TutorialContext* Instance() { return instance; }

    // The scene's tutorials in priority order; null runs none.
    std::shared_ptr<const TutorialConfigList> tutorials;

    bool TutorialIsActive() const override { return currentStateMachine != nullptr; }
    bool CanStartTutorial() const override;
    // The running tutorial's asset, or null.
    const TutorialConfig* CurrentTutorial() const { return currentTutorial.get(); }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    void checkAndActivateTutorial();
    // The first listed tutorial whose conditions hold now, or null.
    const engine::AssetRef<TutorialConfig>* FirstDue() const;

    static TutorialContext* instance;

    std::unique_ptr<StateMachine> currentStateMachine;
    std::shared_ptr<const TutorialConfig> currentTutorial;
    bool registered = false;
};
