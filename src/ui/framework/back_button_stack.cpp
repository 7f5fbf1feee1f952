#include "ui/framework/back_button_stack.h"

#include "engine/core/engine.h"
#include "ui/framework/back_button_listener.h"

#include <algorithm>
#include <string>

Logger BackButtonStack::logger("BackButtonStack");

BackButtonStack& BackButtonStack::Instance() {
    static BackButtonStack stack;
    return stack;
}

void BackButtonStack::AddCallback(engine::Action callback) {
    // Made here rather than on every access to the stack: screens remove their callbacks while
    // the engine tears everything down, and no listener may be made then.
    BackButtonListener::Instance();
    if (!callback) return;
    if (std::find(screenCallbacks.begin(), screenCallbacks.end(), callback) != screenCallbacks.end()) return;
    screenCallbacks.push_back(std::move(callback));
    logger.Info("Added screen callback: " + std::to_string(screenCallbacks.size()));
}

void BackButtonStack::RemoveCallback(const engine::Action& callback) {
    if (!callback) return;
    const auto found = std::find(screenCallbacks.begin(), screenCallbacks.end(), callback);
    if (found != screenCallbacks.end()) {
        screenCallbacks.erase(found);
        // A screen the press itself closes takes nothing more from this frame's input.
        if (!notifying) screenClosedInFrame = InputFrame();
    }
    logger.Info("Removed screen callback: " + std::to_string(screenCallbacks.size()));
}

void BackButtonStack::SetContextCallback(engine::Action callback) {
    BackButtonListener::Instance();
    contextCallbacks.push_back(std::move(callback));
}

void BackButtonStack::RemoveContextCallback(const engine::Action& callback) {
    const auto found = std::find(contextCallbacks.begin(), contextCallbacks.end(), callback);
    if (found != contextCallbacks.end()) contextCallbacks.erase(found);
}

std::int64_t BackButtonStack::InputFrame() {
    const engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) return -1;
    const std::int64_t frame = engine->Time().frameCount;
    return engine->InFrame() ? frame : frame + 1;
}

void BackButtonStack::Notify() {
    const std::int64_t frame = InputFrame();
    if (frame >= 0 && frame == screenClosedInFrame) {
        logger.Info("Back button dropped: a screen closed in this frame.");
        return;
    }
    if (!screenCallbacks.empty() && !ignoreBackButtonOnScreen) {
        logger.Info("Notify back button to screen.");
        // A copy: the callback usually pops its screen, which removes it from the list.
        const engine::Action callback = screenCallbacks.back();
        notifying = true;
        if (callback) callback();
        notifying = false;
        return;
    }
    if (!contextCallbacks.empty()) {
        logger.Info("Notify back button to context.");
        // The size is read before every call, so a callback added meanwhile runs in this press.
        for (std::size_t i = 0; i < contextCallbacks.size(); ++i) {
            const engine::Action callback = contextCallbacks[i];
            if (callback) callback();
        }
        return;
    }
    logger.Warn("Notify back button called, but no callbacks available.");
}
