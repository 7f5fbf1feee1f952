/*
 * Runs pushes and pops of screens one at a time from a queue. Enqueue adds a request and
 * processQueue starts it if none is running; Push or Pop does its first half and hands the rest to
 * WaitForFade, which runs AfterPushFade or AfterPopFade when the fade ends. Each path finishes in
 * Complete, which frees the queue, runs the caller's callback and starts the next request. The
 * isProcessing flag guards this chain: a path that skipped Complete would block later requests.
 */
#include "ui/framework/abstract_screen_controller.h"

#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "ui/framework/screen_controller_events.h"

#include <utility>

Logger AbstractScreenController::logger("ScreenController");

void AbstractScreenController::RunningFade::End() {
    if (ended) return;
    // Set before the continuation runs, so a second End, whether from the screen's callback or
    // from OnUpdate, does nothing.
    ended = true;
    // Moved out first: what follows may start the next fade and drop this one.
    const std::function<void()> next = std::exchange(then, nullptr);
    if (next) next();
}

void AbstractScreenController::PushScreen(IScreen* screenTemplate, std::shared_ptr<ScreenData> data) {
    CommandBlob command;
    command.Type = CommandType::Push;
    command.Screen = engine::ComponentHandle<IScreen>(screenTemplate);
    // The id is copied now because the handle may be empty by the time the request reaches the
    // front of the queue.
    command.ScreenId = screenTemplate != nullptr ? screenTemplate->GetScreenId() : std::string();
    command.Data = std::move(data);
    Enqueue(std::move(command));
}

void AbstractScreenController::PopScreen(IScreen* screen, std::function<void()> callback) {
    CommandBlob command;
    command.Type = CommandType::Pop;
    command.Screen = engine::ComponentHandle<IScreen>(screen);
    command.ScreenId = screen != nullptr ? screen->GetScreenId() : std::string();
    command.Callback = std::move(callback);
    Enqueue(std::move(command));
}

void AbstractScreenController::PopTopScreen(std::function<void()> callback) {
    if (screenStack.empty()) {
        if (callback) callback();
        return;
    }
    CommandBlob command;
    command.Type = CommandType::Pop;
    command.Screen = screenStack.back().screen;
    command.ScreenId = screenStack.back().screenId;
    command.Callback = std::move(callback);
    Enqueue(std::move(command));
}

void AbstractScreenController::PopAllScreens() {
    // The entries of now: pops that complete at once shrink the stack while this queues.
    const std::vector<ScreenStackEntry> entries = screenStack;
    // With A, B, C on the stack and C on top, the pops are queued as C, B, A. Each runs as an
    // ordinary pop, so B gets OnShow when C has gone, before its own pop.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        CommandBlob command;
        command.Type = CommandType::Pop;
        command.Screen = entry->screen;
        command.ScreenId = entry->screenId;
        Enqueue(std::move(command));
    }
}

std::optional<std::string> AbstractScreenController::GetCurrentScreenId() const {
    if (const IScreen* screen = currentScreen.Get()) return screen->GetScreenId();
    return std::nullopt;
}

void AbstractScreenController::OnUpdate(double) {
    // A screen destroyed while it fades never ends its fade itself.
    const std::shared_ptr<RunningFade> fade = runningFade;
    if (fade != nullptr && !fade->ended && !fade->screen.Exists()) fade->End();
}

void AbstractScreenController::Enqueue(CommandBlob command) {
    queuedCommands.push_back(std::move(command));
    processQueue();
}

void AbstractScreenController::processQueue() {
    if (isProcessing || queuedCommands.empty()) return;
    // Requests left when the controller goes die with it, as its screens do.
    if (GetObject().IsDestroyed()) return;
    // The flag is set and the request taken off the queue before it runs, because it may complete
    // within this call and enter processQueue again.
    isProcessing = true;
    CommandBlob command = std::move(queuedCommands.front());
    queuedCommands.pop_front();
    if (command.Type == CommandType::Push) {
        Push(std::move(command));
    } else {
        Pop(std::move(command));
    }
}

void AbstractScreenController::Complete(const std::function<void()>& callback) {
    // The flag and the fade are cleared before the callback, which may make a request that starts
    // at once. Clearing them afterwards would drop that request's fade and mark the queue free
    // while it runs. If the callback did start one, the last call here returns without effect.
    isProcessing = false;
    runningFade = nullptr;
    if (callback) callback();
    processQueue();
}

void AbstractScreenController::Push(CommandBlob command) {
    const IScreen* screenTemplate = command.Screen.Get();
    if (screenTemplate == nullptr || screenTemplate->GetObject().TemplateName().empty()) {
        logger.Error("Cannot push screen without a template: " + command.ScreenId);
        Complete(command.Callback);
        return;
    }
    const std::string screenId = screenTemplate->GetScreenId();
    IScreen* shown = currentScreen.Get();
    // Just the top screen is compared. Pushing A onto A changes nothing, while pushing A onto the
    // stack A, B gives A, B, A.
    if (shown != nullptr && shown->GetScreenId() == screenId) {
        Complete(command.Callback);
        return;
    }
    // False tells the screen that it is being covered; AfterPopFade passes true for a screen about
    // to be destroyed.
    if (shown != nullptr) shown->OnHide(false);

    engine::Object* instance = GetEngine().Templates().Instantiate(screenTemplate->GetObject(), &GetObject());
    IScreen* screen = instance != nullptr ? instance->GetComponent<IScreen>() : nullptr;
    if (screen == nullptr) {
        logger.Error("Screen template made no screen: " + screenId);
        if (instance != nullptr) GetObject().GetWorld().Destroy(instance);
        // The covered screen was already hidden above, so a failed push has to show it again,
        // provided it is still the current one.
        if (shown != nullptr && currentScreen.Get() == shown) shown->OnShow(false);
        Complete(command.Callback);
        return;
    }
    instance->SetParent(&GetObject(), false);
    instance->SetLocalPosition({});
    instance->SetLocalRotation(0);

    // The screen knows its controller before Init and has its config before OnShow.
    screen->SetScreenController(this);
    screen->Init(command.Data);
    const engine::ComponentHandle<IScreen> handle(screen);
    // Recorded before the fade, so GetCurrentScreenId and ScreenCount include the new screen while
    // it is still fading in.
    currentScreen = handle;
    screenStack.push_back({handle, screenId, command.Data});
    // Copied for AfterPushFade, which reports this name if the screen is destroyed during its
    // fade.
    const std::string objectName = instance->Name();
    screen->OnShow(true);

    WaitForFade(handle, true, [this, screenId, handle, objectName, callback = std::move(command.Callback)] {
        AfterPushFade(screenId, handle, objectName, callback);
    });
}

void AbstractScreenController::AfterPushFade(const std::string& screenId, engine::ComponentHandle<IScreen> screen,
                                             const std::string& objectName, const std::function<void()>& callback) {
    // Listeners run while isProcessing is still set, so a request made from one of them joins the
    // end of the queue instead of starting in the middle of this push.
    ScreenChanged.Invoke();
    const IScreen* shown = screen.Get();
    ScreenControllerEvents::Instance().NotifyPush(screenId, shown != nullptr ? shown->GetObject().Name() : objectName);
    Complete(callback);
}

void AbstractScreenController::Pop(CommandBlob command) {
    const IScreen* named = command.Screen.Get();
    // A screen destroyed since the request still names its id, so its entry goes harmlessly.
    const std::string screenId = named != nullptr ? named->GetScreenId() : command.ScreenId;
    // The search runs from the top down and leaves index one past the match, with 0 for no match.
    // For ids A, B, A, popping A stops at 3, the top entry, and popping B stops at 2, below the
    // top.
    std::size_t index = screenStack.size();
    while (index > 0 && screenStack[index - 1].screenId != screenId) --index;
    if (index == 0) {
        Complete(command.Callback);
        return;
    }
    const ScreenStackEntry& entry = screenStack[index - 1];
    const bool wasTop = index == screenStack.size();
    const engine::ComponentHandle<IScreen> handle = entry.screen;
    // The entry stays on the stack until the fade-out has ended, so ScreenCount still includes
    // this screen meanwhile.
    if (IScreen* screen = handle.Get()) screen->MarkDisposed();

    WaitForFade(handle, false, [this, screenId, handle, wasTop, callback = std::move(command.Callback)] {
        AfterPopFade(screenId, handle, wasTop, callback);
    });
}

void AbstractScreenController::AfterPopFade(const std::string& screenId, engine::ComponentHandle<IScreen> screen,
                                            bool wasTop, const std::function<void()>& callback) {
    if (IScreen* popped = screen.Get()) {
        popped->OnHide(true);
        GetObject().GetWorld().Destroy(&popped->GetObject());
    }
    for (auto entry = screenStack.rbegin(); entry != screenStack.rend(); ++entry) {
        // Matched by handle, not by id, because another instance with the same id may be on the
        // stack.
        if (entry->screen == screen) {
            // A reverse iterator's base points one element further on, so the iterator is advanced
            // first to make erase hit this entry.
            screenStack.erase(std::next(entry).base());
            break;
        }
    }
    if (screenStack.empty()) {
        currentScreen = {};
    } else if (wasTop) {
        // The uncovered screen is shown again. After a pop from below the top, the current screen
        // was never covered by it and is left alone.
        currentScreen = screenStack.back().screen;
        if (IScreen* top = currentScreen.Get()) top->OnShow(false);
    }
    ScreenChanged.Invoke();
    ScreenControllerEvents::Instance().NotifyPop(screenId);
    Complete(callback);
}

void AbstractScreenController::WaitForFade(engine::ComponentHandle<IScreen> screen, bool fadeIn,
                                           std::function<void()> then) {
    const engine::ComponentHandle<AbstractScreenController> self(this);
    auto fade = std::make_shared<RunningFade>();
    fade->screen = screen;
    fade->then = [self, then = std::move(then)] {
        // A controller destroyed with its scene ends no request: its screens go with it.
        if (self.Exists()) then();
    };
    // Stored before the fade starts, because a screen without a fade calls back at once; stored
    // later, the finished fade would replace whatever Complete had left here.
    runningFade = fade;
    IScreen* fading = screen.Get();
    if (fading == nullptr) {
        fade->End();
        return;
    }
    // The callback holds its own RunningFade. If it comes late, after another request has begun,
    // it finds that old fade ended and cannot end the new one.
    const engine::Action ended = engine::Action::Lambda([fade] { fade->End(); }, this);
    if (fadeIn) {
        fading->FadeIn(ended);
    } else {
        fading->FadeOut(ended);
    }
}
