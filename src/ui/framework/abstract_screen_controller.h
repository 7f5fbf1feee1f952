#pragma once
// One screen stack: the screens of one UI layer, shown as children of the controller's object.
// Callers hand the controller a screen template and a config and later ask it to pop the screen;
// the controller runs these requests strictly one after another, in the order asked, and a request
// ends only when the screen's fade-in or fade-out has ended. A request made meanwhile (for example
// from a closed callback during a fade) waits at the end of the queue. A screen without fades is
// pushed, initialised, shown and reported before PushScreen returns.
//
//   controller->PushScreen(questionTemplate, config);     // config->ClosedCallback pops it
//   controller->PopScreen(questionTemplate, [] { ... });  // after its fade-out ended
//
// Pops name a screen by its template or by any instance: only the screen id counts. Main thread
// only; the callbacks these run may queue further requests.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object_handle.h"
#include "foundation/logger.h"
#include "ui/framework/i_screen.h"
#include "ui/framework/screen_config.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AbstractScreenController : public engine::Component {
public:
    enum class ScreenType { None = 0, Tutorial = 1, UI_FX = 2, Menu = 3 };
    enum class CommandType { Pop = 0, Push = 1 };

    // One queued request.
    struct CommandBlob {
        CommandType Type = CommandType::Pop;
        // The template of a push; for a pop, any screen with the wanted id.
        engine::ComponentHandle<IScreen> Screen;
        // That screen's id when the request was made, for a screen gone since.
        std::string ScreenId;
        std::shared_ptr<ScreenData> Data;  // a push's config
        std::function<void()> Callback;    // run once the request completed
    };

    // One shown screen and the config its Init received.
    struct ScreenStackEntry {
        engine::ComponentHandle<IScreen> screen;
        std::string screenId;
        std::shared_ptr<ScreenData> config;
    };

    // Queues the push of a new instance of the template with `data` for its Init. Skipped, and
    // `data` dropped without an answer, when the screen on top has the template's id.
    void PushScreen(IScreen* screenTemplate, std::shared_ptr<ScreenData> data = nullptr);
    // Queues the pop of the topmost screen with that screen's id; `callback` runs once the pop
    // completed, also when no such screen is shown.
    void PopScreen(IScreen* screen, std::function<void()> callback = nullptr);
    // Queues the pop of the screen on top now; with no screen, runs `callback` at once.
    void PopTopScreen(std::function<void()> callback = nullptr);
    // Queues a pop of every screen shown now, top first.
    void PopAllScreens();

    std::size_t ScreenCount() const { return screenStack.size(); }
    // The id of the screen on top, or none when no live screen is on top.
    std::optional<std::string> GetCurrentScreenId() const;
    // Whether a request is running (its fade has not ended).
    bool IsProcessing() const { return isProcessing; }

    // Set by the scene's builder.
    ScreenType Type = ScreenType::None;

    // Raised after every completed push and pop.
    engine::Event<> ScreenChanged;

protected:
    explicit AbstractScreenController(ScreenType type) : Type(type) {}

    void OnUpdate(double deltaSeconds) override;

private:
    // The fade a request waits for. It ends once: by the screen's callback, or when the screen
    // is gone while it fades.
    struct RunningFade {
        engine::ComponentHandle<IScreen> screen;
        std::function<void()> then;
        bool ended = false;

        void End();
    };

    void Enqueue(CommandBlob command);
    void processQueue();
    void Push(CommandBlob command);
    void Pop(CommandBlob command);
    void Complete(const std::function<void()>& callback);
    // Runs `then` once the screen's fade has ended, unless this controller is gone by then.
    void WaitForFade(engine::ComponentHandle<IScreen> screen, bool fadeIn, std::function<void()> then);
    void AfterPushFade(const std::string& screenId, engine::ComponentHandle<IScreen> screen,
                       const std::string& objectName, const std::function<void()>& callback);
    void AfterPopFade(const std::string& screenId, engine::ComponentHandle<IScreen> screen, bool wasTop,
                      const std::function<void()>& callback);

    static Logger logger;

    std::deque<CommandBlob> queuedCommands;
    engine::ComponentHandle<IScreen> currentScreen;
    std::vector<ScreenStackEntry> screenStack;
    std::shared_ptr<RunningFade> runningFade;
    bool isProcessing = false;
};
