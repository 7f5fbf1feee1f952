#pragma once
// Where a press of the device's back key goes. Shown screens register a callback each; scene
// contexts (the tower hub, the mini-game) register theirs separately. A press goes to the screen
// that registered last, and only to it; with no screen callback, or while the tutorial makes
// screens ignore the key, it goes to every context callback in the order they registered.
//
//   void MyScreen::OnShow(bool firstTime) {
//       if (firstTime) BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &MyScreen::OnBack));
//   }
//   void MyScreen::OnHide(bool lastTime) {
//       if (lastTime) BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &MyScreen::OnBack));
//   }
//
// Callbacks compare by owner and method, so a freshly built one removes the one registered
// before. A press in the frame in which a tap closed a screen was meant for that screen too and
// goes nowhere: passed on, it would act on what lay beneath (the hub asking to leave the game).
// Main thread only.

#include "engine/core/delegate.h"
#include "foundation/logger.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BackButtonStack {
public:
    // The process-wide stack, made on first use.
    static BackButtonStack& Instance();

    // Registering a callback makes sure the back-key listener exists while an engine runs.
    // Appends a screen's callback; an empty or already registered one is ignored.
    void AddCallback(engine::Action callback);
    // Removes a screen's callback; removing one that is not registered is harmless.
    void RemoveCallback(const engine::Action& callback);
    // Appends a context's callback, also when it is registered already.
    void SetContextCallback(engine::Action callback);
    // Removes the first equal context callback.
    void RemoveContextCallback(const engine::Action& callback);
    // While set, presses skip the screens and go to the contexts.
    void SetIgnoreBackButtonOnScreen(bool ignore) { ignoreBackButtonOnScreen = ignore; }

    // Routes one press.
    void Notify();

    std::size_t ScreenCallbackCount() const { return screenCallbacks.size(); }
    std::size_t ContextCallbackCount() const { return contextCallbacks.size(); }

private:
    static Logger logger;

    // The frame whose input is being handled: input fed between two frames belongs to the next.
    static std::int64_t InputFrame();

    std::vector<engine::Action> screenCallbacks;
    std::vector<engine::Action> contextCallbacks;
    bool ignoreBackButtonOnScreen = false;
    bool notifying = false;
    std::int64_t screenClosedInFrame = -1;
};
