#pragma once
// What a caller hands a screen with a push, and how the screen answers.
//
//   auto config = std::make_shared<YesNoMessageBox::Config>();
//   config->ClosedCallback = [](YesNoMessageBox::ScreenResult answer) {
//       ScreenController::MenuInstance()->PopScreen(messageBoxTemplate);
//       ...act on the answer...
//   };
//   ScreenController::MenuInstance()->PushScreen(messageBoxTemplate, config);
//
// A screen never pops itself: it delivers its answer and the caller pops it from the callback.
// `CallClosedCallback` clears the callback before calling it, so an answer arrives at most once
// even when several buttons, the back key and a click catcher answer in one frame.

#include <functional>
#include <utility>

// The data of a push, as the screen's `Init` receives it. The caller owns it; the stack entry and
// the screen share it while the screen is shown.
class ScreenData {
public:
    virtual ~ScreenData() = default;
};

// A config whose answer carries no value.
class ScreenConfig : public ScreenData {
public:
    std::function<void()> ClosedCallback;

    // Calls and clears the callback; nothing when it is not set (or was used already).
    void CallClosedCallback() {
        if (!ClosedCallback) return;
        // Moved out first: the callback may drop the last reference to this config.
        std::function<void()> callback = std::exchange(ClosedCallback, nullptr);
        callback();
    }
};

// A config whose answer is a value of type T. Not a ScreenConfig: the two callbacks differ.
template <class T>
class TypedScreenConfig : public ScreenData {
public:
    std::function<void(T)> ClosedCallback;

    // Calls and clears the callback with the answer; nothing when it is not set (or was used).
    void CallClosedCallback(T value) {
        if (!ClosedCallback) return;
        std::function<void(T)> callback = std::exchange(ClosedCallback, nullptr);
        callback(std::move(value));
    }
};
