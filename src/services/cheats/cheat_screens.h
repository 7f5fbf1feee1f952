#pragma once
// The cheat menu's screens, on the cheat layer's own screen controller: the menu list, a confirm
// screen per kind of action (run, enable or disable, a number typed on a keypad) and the result.
// Each answers its config's callback; the cheat controller pops it. Developer texts, shown as
// written. Interface ids: "cheat_entry_" + index, "cheat_back", "cheat_ok", "cheat_cancel",
// "cheat_enable", "cheat_disable", "cheat_key_" + digit, "cheat_key_delete", "cheat_result_close".

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/click_catcher.h"
#include "services/cheats/cheat_category.h"
#include "ui/framework/auto_init_screen.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/screen_config.h"
#include "ui/framework/stateful_button.h"

namespace engine {
class TemplateRegistry;
}

namespace CheatScreens {
inline constexpr const char* MenuTemplate = "CheatScreen";
inline constexpr const char* ConfirmVoidTemplate = "CheatConfirmVoidScreen";
inline constexpr const char* ConfirmBoolTemplate = "CheatConfirmBoolScreen";
inline constexpr const char* ConfirmStringTemplate = "CheatConfirmStringScreen";
inline constexpr const char* ResultTemplate = "CheatResultScreen";
// The localisation key whose text is its one placeholder: the developer texts as written.
inline constexpr const char* TextKey = "cheat.text";
}  // namespace CheatScreens

// Registers the five templates once.
void RegisterCheatScreens(engine::TemplateRegistry& templates);

// Shared by the cheat screens: the back key, the click catcher and the buttons each screen
// listens to while shown.
class CheatScreenBase {
protected:
    // Listens while the screen is shown.
    void ListenWhileShown(engine::Subscription subscription) { listening.push_back(std::move(subscription)); }
    void StopListening() { listening.clear(); }

    std::vector<engine::Subscription> listening;
    engine::ComponentHandle<engine::ClickCatcher> clickCatcher;
    engine::ComponentHandle<LocalizableText> title;
    engine::ComponentHandle<LocalizableText> message;
};

// The current category's children as numbered rows; an entry with children opens them, an entry
// with an action runs it through the cheat controller. Back goes up a level, and closes the menu
// at the top, as the click catcher does.
class CheatScreen final : public AutoInitScreen<ScreenConfig>, public CheatScreenBase {
public:
    friend void RegisterCheatScreens(engine::TemplateRegistry& templates);

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    // Shows the current category again.
    void Refresh();

protected:
    void OnDestroy() override;

private:
    void OnEntry(std::size_t index);
    void OnBack();
    void Close();

    engine::ObjectHandle content;
    engine::ComponentHandle<StatefulButton> backButton;
    std::vector<engine::Object*> rows;
};

class CheatConfirmVoidScreen final : public AutoInitScreen<TypedScreenConfig<bool>>, public CheatScreenBase {
public:
    class Config : public TypedScreenConfig<bool> {
    public:
        const CheatCategory* entry = nullptr;
    };
    friend void RegisterCheatScreens(engine::TemplateRegistry& templates);

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnBack() { Answer(false); }
    void Answer(bool run);

    std::shared_ptr<Config> typed;
    engine::ComponentHandle<StatefulButton> okButton;
    engine::ComponentHandle<StatefulButton> cancelButton;
};

// Enable or disable; cancel, back and the click catcher answer none.
class CheatConfirmBoolScreen final : public AutoInitScreen<TypedScreenConfig<std::optional<bool>>>, public CheatScreenBase {
public:
    class Config : public TypedScreenConfig<std::optional<bool>> {
    public:
        const CheatCategory* entry = nullptr;
    };
    friend void RegisterCheatScreens(engine::TemplateRegistry& templates);

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void OnBack() { Answer(std::nullopt); }
    void Answer(std::optional<bool> value);

    std::shared_ptr<Config> typed;
    engine::ComponentHandle<StatefulButton> enableButton;
    engine::ComponentHandle<StatefulButton> disableButton;
    engine::ComponentHandle<StatefulButton> cancelButton;
};

// A number typed on a keypad (0-9 and "-", or 0-9 and A-F for a hexadecimal one); OK answers the
// text as typed, cancel, back and the click catcher none.
class CheatConfirmStringScreen final : public AutoInitScreen<TypedScreenConfig<std::optional<std::string>>>,
                                       public CheatScreenBase {
public:
    class Config : public TypedScreenConfig<std::optional<std::string>> {
    public:
        const CheatCategory* entry = nullptr;
        bool hexadecimal = false;
    };
    friend void RegisterCheatScreens(engine::TemplateRegistry& templates);

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;
    const std::string& Typed() const { return typedText; }

protected:
    void OnDestroy() override;

private:
    void OnBack() { Answer(std::nullopt); }
    void Answer(std::optional<std::string> text);
    void Type(char key);
    void ShowTyped();

    std::shared_ptr<Config> typed;
    std::string typedText;
    engine::ComponentHandle<LocalizableText> field;
    engine::ComponentHandle<StatefulButton> okButton;
    engine::ComponentHandle<StatefulButton> cancelButton;
    // The keypad's keys and what each types ('\b' deletes); the hexadecimal ones are hidden for
    // a decimal number, "-" for a hexadecimal one.
    std::vector<std::pair<engine::ComponentHandle<StatefulButton>, char>> keys;
};

class CheatResultScreen final : public AutoInitScreen<ScreenConfig>, public CheatScreenBase {
public:
    class Config : public ScreenConfig {
    public:
        std::string name;
        std::string result;
    };
    friend void RegisterCheatScreens(engine::TemplateRegistry& templates);

    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

protected:
    void OnDestroy() override;

private:
    void Close();

    engine::ComponentHandle<StatefulButton> closeButton;
};
