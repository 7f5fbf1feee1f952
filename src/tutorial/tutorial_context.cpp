/*
 * Drives a scene's tutorials from the component callbacks: creation claims the single runner slot,
 * start and idle frames look for a due tutorial, and busy frames advance its state machine. A
 * non-null currentStateMachine is what marks a tutorial as running. The registered flag is set
 * only for the runner that claimed the slot, so in a duplicate the later callbacks return at once.
 */
#include "tutorial/tutorial_context.h"

#include "engine/core/world.h"
#include "engine/system/engine_log.h"

TutorialContext* TutorialContext::instance = nullptr;

void TutorialContext::OnCreate() {
    if (instance != nullptr && instance != this) {
        GetObject().GetWorld().Destroy(&GetObject());
        return;
    }
    instance = this;
    registered = true;
    ITutorialRunner::SetInstance(this);
}

void TutorialContext::OnDestroy() {
    if (!registered) return;
    registered = false;
    if (instance == this) instance = nullptr;
    if (ITutorialRunner::Instance() == this) ITutorialRunner::SetInstance(nullptr);
    // Dropped without leaving its command; the waits end their own listening as they go.
    currentStateMachine.reset();
}

void TutorialContext::OnStart() {
    if (registered) checkAndActivateTutorial();
}

void TutorialContext::OnUpdate(double) {
    if (!registered) return;
    if (currentStateMachine != nullptr) {
        currentStateMachine->Update();
        if (!currentStateMachine->IsFinished()) return;
        currentStateMachine.reset();
        currentTutorial.reset();
    }
    // Also reached in the frame a script ends. The next script is only created here and gets its
    // first Update on a later frame.
    checkAndActivateTutorial();
}

const engine::AssetRef<TutorialConfig>* TutorialContext::FirstDue() const {
    if (tutorials == nullptr) return nullptr;
    for (const engine::AssetRef<TutorialConfig>& tutorial : tutorials->tutorials) {
        if (tutorial && tutorial->Evaluate()) return &tutorial;
    }
    return nullptr;
}

bool TutorialContext::CanStartTutorial() const { return currentStateMachine != nullptr || FirstDue() != nullptr; }

void TutorialContext::checkAndActivateTutorial() {
    if (currentStateMachine != nullptr) return;
    const engine::AssetRef<TutorialConfig>* due = FirstDue();
    if (due == nullptr) return;
    std::vector<std::unique_ptr<ICommand>> commands = (*due)->Commands();
    engine::WriteLog(engine::LogChannel::Plain, "Activating tutorial: " + due->id);
    // Shares ownership, so the asset stays alive while its script runs even if the public list is
    // replaced.
    currentTutorial = due->asset;
    currentStateMachine = std::make_unique<StateMachine>(std::move(commands));
}
