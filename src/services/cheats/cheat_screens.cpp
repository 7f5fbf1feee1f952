/*
 * Builds the five cheat screens as templates and runs them. RegisterCheatScreens lays out each
 * dialog and stores handles to its labels and buttons in the screen component; OnShow later fills
 * in the texts and subscribes to the buttons through those handles. The menu walks the tree in
 * CheatManager and hands a chosen leaf to CheatController. The screens do not pop themselves: they
 * answer through the callback in their config, and the controller pops them. Listeners and the
 * back-button callback are added on the first show and removed on the last hide.
 */
#include "services/cheats/cheat_screens.h"

#include <string>

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "services/cheats/cheat_controller.h"
#include "services/cheats/cheat_manager.h"
#include "ui/framework/back_button_stack.h"
#include "ui/framework/ui_kit.h"

namespace {

using Click = engine::Delegate<void(StatefulButton&)>;

constexpr float MenuWidth = 500;
constexpr float MenuHeight = 860;
constexpr float RowHeight = 52;
// Rows repeat every 52 + 8 = 60 units.
constexpr float RowGap = 8;
constexpr float ListTop = 70;
constexpr float DialogWidth = 460;
constexpr float DialogHeight = 380;
constexpr float KeypadDialogHeight = 660;
constexpr float KeySize = 64;

// Cheat texts are set directly as plain strings. The label is still created with a text key, which
// is one shared key for all of them, and is then blanked until a screen fills it.
LocalizableText* DeveloperText(const UiKit& kit, const char* name, engine::Object* parent, engine::Rect box, float size,
                               bool bold = false) {
    LocalizableText* text =
        kit.Label(name, parent, box, CheatScreens::TextKey, size, kit.Theme().colors.text, bold);
    text->SetText("");
    return text;
}

// The label text is replaced after the button is built, for the same reason as in DeveloperText.
// The interface id is what tells buttons of the same name apart, such as the keypad's keys.
StatefulButton* DeveloperButton(const UiKit& kit, const char* name, engine::Object* parent, engine::Rect box,
                                const engine::ButtonLook& look, const std::string& label, const std::string& interfaceId) {
    StatefulButton* button = kit.Button(name, parent, box, look, CheatScreens::TextKey, interfaceId);
    if (LocalizableText* text = button->GetObject().GetComponentInChildren<LocalizableText>(true)) text->SetText(label);
    return button;
}

// A modal dialog with a title and a message; answers its panel.
engine::Object* Dialog(const UiKit& kit, engine::Object& root, engine::Vec2 size,
                       engine::ComponentHandle<engine::ClickCatcher>& catcher,
                       engine::ComponentHandle<LocalizableText>& title,
                       engine::ComponentHandle<LocalizableText>& message, float messageHeight) {
    engine::Object* panel = &kit.ModalPanel(root, size)->GetObject();
    const float inset = kit.Theme().padding;
    // The catcher is looked up on the root, not on the panel. Screens treat its click as a cancel
    // or a close.
    catcher = engine::ComponentHandle<engine::ClickCatcher>(root.GetComponent<engine::ClickCatcher>());
    // The title takes the heights 16 to 56 and the message starts at 64, so callers place their
    // own content below 64 + messageHeight.
    title = engine::ComponentHandle<LocalizableText>(
        DeveloperText(kit, "Title", panel, {inset, 16, size.x - 2 * inset, 40}, kit.Theme().textSizes.title, true));
    message = engine::ComponentHandle<LocalizableText>(DeveloperText(
        kit, "Message", panel, {inset, 64, size.x - 2 * inset, messageHeight}, kit.Theme().textSizes.body));
    return panel;
}

// Runs `action` for each click of the button while the subscription lives.
engine::Subscription OnClicked(engine::ComponentHandle<StatefulButton>& button, const void* owner, std::function<void()> action) {
    StatefulButton* target = button.Get();
    // A missing button gives an empty subscription, so the screen still opens, just without that
    // button.
    if (target == nullptr) return {};
    return target->Clicked.Subscribe(Click::Lambda([action = std::move(action)](StatefulButton&) { action(); }, owner));
}

// The counterpart of OnClicked for the click catcher, whose event carries no argument, so the
// action is subscribed without a wrapper.
engine::Subscription OnCaught(engine::ComponentHandle<engine::ClickCatcher>& catcher, const void* owner, std::function<void()> action) {
    engine::ClickCatcher* target = catcher.Get();
    if (target == nullptr) return {};
    return target->Clicked.Subscribe(engine::Action::Lambda(std::move(action), owner));
}

void SetText(engine::ComponentHandle<LocalizableText>& handle, const std::string& text) {
    if (LocalizableText* label = handle.Get()) label->SetText(text);
}

// Numbers start at 1 and are padded to the list's width: in a list of twelve, index 2 gives "03".
// The trailing " >" marks an entry that opens a further list.
std::string RowLabel(const CheatCategory& entry, std::size_t index, int digits) {
    std::string number = std::to_string(index + 1);
    while (static_cast<int>(number.size()) < digits) number.insert(number.begin(), '0');
    return number + "  " + entry.Name() + (entry.ChildCount() > 0 ? " >" : "");
}

}  // namespace

void RegisterCheatScreens(engine::TemplateRegistry& templates) {
    // The menu template stands for all five, which are registered together, so a repeated call
    // changes nothing.
    if (templates.Has(CheatScreens::MenuTemplate)) return;

    templates.Register(CheatScreens::MenuTemplate, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        auto* screen = root.AddComponent<CheatScreen>();
        screen->screenId = CheatScreens::MenuTemplate;
        // The menu does not use its message, hence the height of 0; the list begins at ListTop
        // instead.
        engine::Object* panel = Dialog(kit, root, {MenuWidth, MenuHeight}, screen->clickCatcher, screen->title,
                                       screen->message, 0);
        const float inset = kit.Theme().padding;
        // The list area is 860 - 70 - 100 = 690 high, which holds eleven rows: 11 * 60 - 8 = 652.
        // The lower 100 are kept for the back button.
        screen->content = engine::ObjectHandle(
            kit.Box("Content", panel, {inset, ListTop, MenuWidth - 2 * inset, MenuHeight - ListTop - 100}));
        screen->backButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Back", panel, {inset, MenuHeight - kit.Theme().buttonHeight - 20, 200, kit.Theme().buttonHeight},
                            kit.Theme().secondaryButton, "Back", "cheat_back"));
    });

    templates.Register(CheatScreens::ConfirmVoidTemplate, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        auto* screen = root.AddComponent<CheatConfirmVoidScreen>();
        screen->screenId = CheatScreens::ConfirmVoidTemplate;
        engine::Object* panel = Dialog(kit, root, {DialogWidth, DialogHeight}, screen->clickCatcher,
                                       screen->title, screen->message, 180);
        // Two buttons share the width with three insets: left, between and right. With an inset of
        // 20 each would be (460 - 60) / 2 = 200 wide, the second starting at 2 * 20 + 200 = 240.
        const float inset = kit.Theme().padding, w = (DialogWidth - 3 * inset) / 2;
        const float y = DialogHeight - kit.Theme().buttonHeight - 20, h = kit.Theme().buttonHeight;
        screen->cancelButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Cancel", panel, {inset, y, w, h}, kit.Theme().secondaryButton, "Cancel", "cheat_cancel"));
        screen->okButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Ok", panel, {2 * inset + w, y, w, h}, kit.Theme().primaryButton, "Run", "cheat_ok"));
    });

    templates.Register(CheatScreens::ConfirmBoolTemplate, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        auto* screen = root.AddComponent<CheatConfirmBoolScreen>();
        screen->screenId = CheatScreens::ConfirmBoolTemplate;
        engine::Object* panel = Dialog(kit, root, {DialogWidth, DialogHeight}, screen->clickCatcher,
                                       screen->title, screen->message, 140);
        const float inset = kit.Theme().padding, w = (DialogWidth - 3 * inset) / 2, h = kit.Theme().buttonHeight;
        // Leaves room for two rows of buttons, 12 between them and 20 below: 2 * h + 32 in all.
        // Cancel takes the whole lower row, apart from the two real answers.
        const float y = DialogHeight - 2 * h - 32;
        screen->disableButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Disable", panel, {inset, y, w, h}, kit.Theme().secondaryButton, "Disable", "cheat_disable"));
        screen->enableButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Enable", panel, {2 * inset + w, y, w, h}, kit.Theme().primaryButton, "Enable", "cheat_enable"));
        screen->cancelButton = engine::ComponentHandle<StatefulButton>(DeveloperButton(
            kit, "Cancel", panel, {inset, y + h + 12, DialogWidth - 2 * inset, h}, kit.Theme().secondaryButton, "Cancel", "cheat_cancel"));
    });

    templates.Register(CheatScreens::ConfirmStringTemplate, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        auto* screen = root.AddComponent<CheatConfirmStringScreen>();
        screen->screenId = CheatScreens::ConfirmStringTemplate;
        engine::Object* panel = Dialog(kit, root, {DialogWidth, KeypadDialogHeight}, screen->clickCatcher,
                                       screen->title, screen->message, 60);
        const float inset = kit.Theme().padding;
        // The message ends at 64 + 60 = 124, so the field lies at 132 to 184 and the keys start at
        // 200. The typed text uses the same box as the panel behind it.
        kit.Panel("Field", panel, {inset, 132, DialogWidth - 2 * inset, 52}, kit.Theme().panel);
        screen->field = engine::ComponentHandle<LocalizableText>(
            DeveloperText(kit, "Typed", panel, {inset, 132, DialogWidth - 2 * inset, 52}, kit.Theme().textSizes.title, true));
        // Four rows of five keys: digits, the six hexadecimal letters, "-" and delete.
        const char layout[] = "1234567890ABCDEF-\b";
        // The - 1 leaves out the string's closing zero, giving 18 keys: three full rows and a last
        // one of three.
        for (std::size_t i = 0; i < sizeof layout - 1; ++i) {
            const char key = layout[i];
            // The column is i % 5 and the row i / 5, with steps of 80 across and 76 down. "C" has
            // index 12, so it stands in column 2 of row 2, at x = inset + 174 and y = 352.
            const float x = inset + static_cast<float>(i % 5) * (KeySize + 16) + 14;
            const float y = 200 + static_cast<float>(i / 5) * (KeySize + 12);
            const std::string label = key == '\b' ? "Del" : std::string(1, key);
            // Delete and minus get spelled-out ids; the other keys use their own character, as in
            // "cheat_key_7".
            const std::string id = key == '\b' ? "cheat_key_delete" : key == '-' ? "cheat_key_minus" : "cheat_key_" + label;
            StatefulButton* button = DeveloperButton(kit, "Key", panel, {x, y, KeySize, KeySize}, kit.Theme().secondaryButton, label, id);
            // The character is kept beside its button because OnShow needs it both to decide
            // whether the key is offered and to know what it types.
            screen->keys.emplace_back(engine::ComponentHandle<StatefulButton>(button), key);
        }
        const float w = (DialogWidth - 3 * inset) / 2, y = KeypadDialogHeight - kit.Theme().buttonHeight - 20;
        const float h = kit.Theme().buttonHeight;
        screen->cancelButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Cancel", panel, {inset, y, w, h}, kit.Theme().secondaryButton, "Cancel", "cheat_cancel"));
        screen->okButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Ok", panel, {2 * inset + w, y, w, h}, kit.Theme().primaryButton, "OK", "cheat_ok"));
    });

    templates.Register(CheatScreens::ResultTemplate, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        auto* screen = root.AddComponent<CheatResultScreen>();
        screen->screenId = CheatScreens::ResultTemplate;
        // 120 taller than the confirm dialogs, so that a result text gets a height of 300.
        engine::Object* panel = Dialog(kit, root, {DialogWidth, DialogHeight + 120}, screen->clickCatcher,
                                       screen->title, screen->message, 300);
        const float inset = kit.Theme().padding, h = kit.Theme().buttonHeight;
        screen->closeButton = engine::ComponentHandle<StatefulButton>(
            DeveloperButton(kit, "Close", panel, {inset, DialogHeight + 120 - h - 20, DialogWidth - 2 * inset, h},
                            kit.Theme().primaryButton, "Close", "cheat_result_close"));
    });
}

// The menu list.

void CheatScreen::OnShow(bool firstTime) {
    // Only the first show sets things up; a later one would subscribe a second time and add
    // another back callback.
    if (!firstTime) return;
    ListenWhileShown(OnClicked(backButton, this, [this] { OnBack(); }));
    // A click on the catcher closes the whole menu from any depth, while the back button goes up
    // one level.
    ListenWhileShown(OnCaught(clickCatcher, this, [this] { Close(); }));
    // Bound to the method rather than wrapped in a lambda, so OnHide and OnDestroy can name the
    // same callback again when they remove it.
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CheatScreen::OnBack));
    Refresh();
}

void CheatScreen::OnHide(bool lastTime) {
    // A hide that is not the last keeps the listeners, because the show that follows it will not
    // add them again.
    if (!lastTime) return;
    StopListening();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatScreen::OnBack));
}

void CheatScreen::OnDestroy() {
    // Covers an object destroyed without a last hide; otherwise the stack would keep a callback to
    // a screen that is gone.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatScreen::OnBack));
    AutoInitScreen::OnDestroy();
}

// Rebuilds the list from CheatManager's current category. It has to follow each change of category
// made here, since a row knows only its index and OnEntry looks that up in whatever category is
// current.
void CheatScreen::Refresh() {
    engine::Object* list = content.Get();
    if (list == nullptr) return;
    engine::World& world = GetObject().GetWorld();
    for (engine::Object* row : rows) {
        // Hidden at once, so no tap or script finds it before it is gone at the frame's end.
        row->SetActive(false);
        world.Destroy(row);
    }
    // The old rows are already marked for destruction, so their pointers must not survive into the
    // next refresh.
    rows.clear();

    const CheatCategory& current = CheatManager::Instance().Current();
    // Only the root has no parent; it is titled "Cheats" instead of by its internal name.
    SetText(title, current.Parent() ? current.Name() : "Cheats");
    UiKit kit(world);
    const float width = engine::RectTransform::Ensure(*list).SizeDelta().x;
    for (std::size_t i = 0; i < current.ChildCount(); ++i) {
        const CheatCategory& entry = *current.GetEntry(i);
        // The index alone gives the position: row 3 starts at 3 * 60 = 180.
        const engine::Rect box{0, static_cast<float>(i) * (RowHeight + RowGap), width, RowHeight};
        StatefulButton* row = DeveloperButton(kit, "CheatEntryUI", list, box, kit.Theme().secondaryButton,
                                              RowLabel(entry, i, current.NumDigits()), "cheat_entry_" + std::to_string(i));
        ListenWhileShown(row->Clicked.Subscribe(Click::Lambda([this, i](StatefulButton&) { OnEntry(i); }, this)));
        rows.push_back(&row->GetObject());
    }
}

void CheatScreen::OnEntry(std::size_t index) {
    CheatManager& manager = CheatManager::Instance();
    CheatCategory* entry = manager.Current().GetEntry(index);
    // The index may no longer exist if the category has changed since the rows were built.
    if (entry == nullptr) return;
    // Children take precedence: an entry that has both children and an action opens its list, and
    // the action is not run from here.
    if (entry->ChildCount() > 0) {
        manager.ChooseCategory(entry);
        Refresh();
        return;
    }
    if (CheatController* controller = CheatController::Instance()) controller->RunEntry(*entry);
}

void CheatScreen::OnBack() {
    CheatManager& manager = CheatManager::Instance();
    CheatCategory* parent = manager.Current().Parent();
    // At the root there is nowhere further up, so back closes the menu.
    if (parent == nullptr) {
        Close();
        return;
    }
    manager.ChooseCategory(parent);
    Refresh();
}

void CheatScreen::Close() {
    // Leads to the controller's CloseMenu, which empties the layer and returns the tree to its
    // root.
    if (config) config->CallClosedCallback();
}

// Run an action.

void CheatConfirmVoidScreen::Init(std::shared_ptr<ScreenData> data) {
    AutoInitScreen::Init(data);
    // Keeps the same data under its own config type. Data of another type leaves `typed` null; the
    // screen then shows no texts and Answer does nothing.
    typed = std::dynamic_pointer_cast<Config>(data);
}

void CheatConfirmVoidScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    if (typed && typed->entry) {
        SetText(title, typed->entry->Name());
        SetText(message, typed->entry->Description());
    }
    // Only the Run button answers true. Cancel and a click on the catcher both answer false, so
    // the action cannot be started by accident from outside the dialog.
    ListenWhileShown(OnClicked(okButton, this, [this] { Answer(true); }));
    ListenWhileShown(OnClicked(cancelButton, this, [this] { Answer(false); }));
    ListenWhileShown(OnCaught(clickCatcher, this, [this] { Answer(false); }));
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CheatConfirmVoidScreen::OnBack));
}

void CheatConfirmVoidScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopListening();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatConfirmVoidScreen::OnBack));
}

void CheatConfirmVoidScreen::OnDestroy() {
    // As in the menu, the callback is removed here as well for a screen destroyed without its last
    // hide.
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatConfirmVoidScreen::OnBack));
    AutoInitScreen::OnDestroy();
}

void CheatConfirmVoidScreen::Answer(bool run) {
    // The controller's callback pops this screen first and then runs the action when `run` is
    // true.
    if (typed) typed->CallClosedCallback(run);
}

// Enable or disable a switch.

void CheatConfirmBoolScreen::Init(std::shared_ptr<ScreenData> data) {
    AutoInitScreen::Init(data);
    // The typed view of the config, null if the data belongs to another kind of screen.
    typed = std::dynamic_pointer_cast<Config>(data);
}

void CheatConfirmBoolScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    if (typed && typed->entry) {
        SetText(title, typed->entry->Name());
        // The switch is read once, when the dialog opens. An entry described as "Free shop" would
        // show that line followed by "Now enabled."; without a description the state stands alone.
        const std::string now = typed->entry->SwitchValue() ? "Now enabled." : "Now disabled.";
        SetText(message, typed->entry->Description().empty() ? now : typed->entry->Description() + "\n" + now);
    }
    ListenWhileShown(OnClicked(enableButton, this, [this] { Answer(true); }));
    ListenWhileShown(OnClicked(disableButton, this, [this] { Answer(false); }));
    // Cancelling must be nullopt here, because false is a real answer that switches the cheat off.
    ListenWhileShown(OnClicked(cancelButton, this, [this] { Answer(std::nullopt); }));
    ListenWhileShown(OnCaught(clickCatcher, this, [this] { Answer(std::nullopt); }));
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CheatConfirmBoolScreen::OnBack));
}

void CheatConfirmBoolScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopListening();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatConfirmBoolScreen::OnBack));
}

void CheatConfirmBoolScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatConfirmBoolScreen::OnBack));
    AutoInitScreen::OnDestroy();
}

void CheatConfirmBoolScreen::Answer(std::optional<bool> value) {
    // A present value reaches CallSwitch; nullopt only pops the dialog.
    if (typed) typed->CallClosedCallback(value);
}

// Type a number.

void CheatConfirmStringScreen::Init(std::shared_ptr<ScreenData> data) {
    AutoInitScreen::Init(data);
    typed = std::dynamic_pointer_cast<Config>(data);
}

void CheatConfirmStringScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    // Without a config of the right type the keypad falls back to decimal.
    const bool hexadecimal = typed && typed->hexadecimal;
    if (typed && typed->entry) {
        SetText(title, typed->entry->Name());
        SetText(message, typed->entry->Description());
    }
    for (auto& [button, key] : keys) {
        const bool hexDigit = key >= 'A' && key <= 'F';
        // Minus is offered for decimal numbers only, as the hexadecimal parser reads an unsigned
        // value and refuses a sign. A to F are offered for hexadecimal only; digits and delete are
        // there for both.
        const bool offered = key == '-' ? !hexadecimal : hexDigit ? hexadecimal : true;
        // Keys that do not apply are deactivated rather than left out, because one template serves
        // both kinds of number.
        if (StatefulButton* target = button.Get()) target->GetObject().SetActive(offered);
        // A plain copy, since C++17 does not let a lambda capture a structured binding by name.
        const char typedKey = key;
        ListenWhileShown(OnClicked(button, this, [this, typedKey] { Type(typedKey); }));
    }
    // The text is read when OK is clicked, not when the listener is added, so it holds what has
    // been typed by then.
    ListenWhileShown(OnClicked(okButton, this, [this] { Answer(typedText); }));
    ListenWhileShown(OnClicked(cancelButton, this, [this] { Answer(std::nullopt); }));
    ListenWhileShown(OnCaught(clickCatcher, this, [this] { Answer(std::nullopt); }));
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CheatConfirmStringScreen::OnBack));
    // Brings the field in line with typedText before any key is pressed.
    ShowTyped();
}

void CheatConfirmStringScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopListening();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatConfirmStringScreen::OnBack));
}

void CheatConfirmStringScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatConfirmStringScreen::OnBack));
    AutoInitScreen::OnDestroy();
}

void CheatConfirmStringScreen::Type(char key) {
    if (key == '\b') {
        // Delete on an empty text does nothing; pop_back on an empty string would be undefined.
        if (!typedText.empty()) typedText.pop_back();
    } else {
        // Nothing is checked while typing, so "1-2" can be entered. CheatCategory::CallWithNumber
        // judges the whole text after OK and refuses it, and the controller then reports it as not
        // a number.
        typedText.push_back(key);
    }
    ShowTyped();
}

void CheatConfirmStringScreen::ShowTyped() { SetText(field, typedText); }

void CheatConfirmStringScreen::Answer(std::optional<std::string> text) {
    // The text goes on unparsed; nullopt stands for cancelled, which differs from an empty text
    // sent with OK.
    if (typed) typed->CallClosedCallback(std::move(text));
}

// The result.

void CheatResultScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    // This screen needs its own config type only for the two texts, so it casts here instead of
    // keeping a typed copy from Init. Closing works through the base config.
    if (auto result = std::dynamic_pointer_cast<Config>(config)) {
        SetText(title, result->name);
        SetText(message, result->result);
    }
    ListenWhileShown(OnClicked(closeButton, this, [this] { Close(); }));
    ListenWhileShown(OnCaught(clickCatcher, this, [this] { Close(); }));
    // Back, the button and the catcher all lead to Close, as a result has just one way to be
    // answered.
    BackButtonStack::Instance().AddCallback(engine::Action::Bind(this, &CheatResultScreen::Close));
}

void CheatResultScreen::OnHide(bool lastTime) {
    if (!lastTime) return;
    StopListening();
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatResultScreen::Close));
}

void CheatResultScreen::OnDestroy() {
    BackButtonStack::Instance().RemoveCallback(engine::Action::Bind(this, &CheatResultScreen::Close));
    AutoInitScreen::OnDestroy();
}

void CheatResultScreen::Close() {
    // The callback set by ShowResult pops this screen alone, unlike the menu's, which empties the
    // layer.
    if (config) config->CallClosedCallback();
}
