#pragma once
// The base of every screen: the component on the root object of a screen template. Screens are
// made, shown, hidden and destroyed by their screen controller only, which calls, over a screen's
// life and in this order:
//
//   Init(data)        once, right after the screen was instantiated;
//   OnShow(true)      once, then FadeIn;
//   OnHide(false)     each time another screen is pushed above it,
//   OnShow(false)     and each time that screen is popped again;
//   FadeOut           at its own pop, then OnHide(true), then destruction.
//
// A fade ends when the screen invokes the callback it was given; the controller runs nothing else
// until then. A screen without an animation invokes it at once. Screens subscribe their buttons
// and back-key callback in OnShow(true) and unsubscribe in OnHide(true).

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "ui/framework/screen_config.h"

#include <memory>
#include <string>

class AbstractScreenController;

class IScreen : public engine::Component {
public:
    virtual void Init(std::shared_ptr<ScreenData> data) = 0;
    virtual void OnShow(bool firstTime) = 0;
    virtual void OnHide(bool lastTime) = 0;
    virtual void FadeIn(engine::Action callback) = 0;
    virtual void FadeOut(engine::Action callback) = 0;

    // The identity screens are compared by: an instance carries its template's id.
    const std::string& GetScreenId() const { return screenId; }
    // The controller that made this screen; sub-screens are pushed on it. Inside a screen this
    // name hides the class: the layers are reached as ::ScreenController::MenuInstance().
    AbstractScreenController* ScreenController() const { return screenController; }
    void SetScreenController(AbstractScreenController* controller) { screenController = controller; }
    // Set once the pop of this screen has begun.
    bool IsDisposed() const { return disposed; }
    void MarkDisposed() { disposed = true; }

    // Set by the template's builder.
    std::string screenId;

private:
    AbstractScreenController* screenController = nullptr;
    bool disposed = false;
};
