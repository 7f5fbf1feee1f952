/*
 * Builds the two tutorial screens, the hint and the tap-anywhere card, as templates and fills them
 * when they are shown. Register supplies builders that lay out the objects and store handles to
 * the parts used later; Init takes the configuration, and the first OnShow places the hint, sets
 * the text and subscribes to taps. A part that one layout lacks stays an unset handle and is
 * skipped, so both layouts share one class.
 */
#include "tutorial/tutorial_screen.h"

#include "engine/core/template_registry.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text_label.h"
#include "ui/framework/ui_kit.h"
#include "tutorial/tutorial_ui_manager.h"
#include "ui/framework/ui_manager.h"

namespace {

// In the canvas's 540 x 960 units. The hint sits in the upper half, off the tower's floor
// buttons and the bottom bar that the steps point at; the tap-anywhere card sits in the middle.
constexpr engine::Rect kHintPanel{20, 120, 500, 150};
// Where the hint goes when what it points at lies in the upper half.
constexpr float kLowerHintTop = 640;
constexpr engine::Rect kTapAnywherePanel{40, 380, 460, 200};

engine::Text* AddText(UiKit& kit, engine::Object* panel, engine::Rect panelBox, const char* name, float top,
                      float height, float size, engine::Color color) {
    const float inset = kit.Theme().padding;
    engine::Object* object = kit.Box(name, panel, {inset, top, panelBox.w - 2 * inset, height});
    auto* label = object->AddComponent<engine::RichTextLabel>();
    label->fontSize = size;
    label->color = color;
    label->horizontalAlign = engine::HorizontalAlign::Center;
    label->verticalAlign = engine::VerticalAlign::Middle;
    label->raycastTarget = false;
    return label;
}

TutorialScreen* BuildScreen(engine::Object& root, const char* screenId, const std::string& defaultTextKey) {
    engine::RectTransform::Ensure(root).FillParent();
    auto* screen = root.AddComponent<TutorialScreen>();
    screen->screenId = screenId;
    screen->templateText = LocalizableTextProperty::FromKey(defaultTextKey);
    return screen;
}

}  // namespace

void TutorialScreen::Register(engine::TemplateRegistry& templates) {
    templates.Register(HintTemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        TutorialScreen* screen = BuildScreen(root, HintTemplateName, "tutorial.hint.default");
        engine::Object* panel = &kit.Panel("Panel", &root, kHintPanel, theme.dialog)->GetObject();
        // Only the hint sets this handle, so PlaceOffHighlight moves the hint and leaves the
        // tap-anywhere card where it is.
        screen->placedPanel = engine::ComponentHandle<engine::RectTransform>(panel->GetComponent<engine::RectTransform>());
        screen->text = engine::ComponentHandle<engine::Text>(
            AddText(kit, panel, kHintPanel, "Text", 12, kHintPanel.h - 24, theme.textSizes.body, theme.colors.text));
    });
    templates.Register(TapAnywhereTemplateName, [](engine::Object& root) {
        UiKit kit(root.GetWorld());
        const engine::Theme& theme = kit.Theme();
        TutorialScreen* screen = BuildScreen(root, TapAnywhereTemplateName, "tutorial.tap_anywhere.default");
        auto* catcher = root.AddComponent<engine::ClickCatcher>();
        catcher->color = theme.colors.overlay;
        screen->clickCatcher = engine::ComponentHandle<engine::ClickCatcher>(catcher);
        screen->interfaceId = TapAnywhereInterfaceId;
        engine::Object* panel = &kit.Panel("Panel", &root, kTapAnywherePanel, theme.dialog)->GetObject();
        // Leaves room for the continue line below: the 200-high panel gives a text height of 128,
        // so the text spans 12 to 140 and the line starts at 144 and ends at 184.
        const float textHeight = kTapAnywherePanel.h - 72;
        screen->text = engine::ComponentHandle<engine::Text>(
            AddText(kit, panel, kTapAnywherePanel, "Text", 12, textHeight, theme.textSizes.body, theme.colors.text));
        kit.Label("Continue", panel, {theme.padding, textHeight + 16, kTapAnywherePanel.w - 2 * theme.padding, 40},
                  "tutorial.tap_anywhere.continue", theme.textSizes.small, theme.colors.textMuted);
    });
}

// Null data or data of another type gives a null config; OnShow then shows the template's default
// text and does not listen for taps.
void TutorialScreen::Init(std::shared_ptr<ScreenData> data) { config = std::dynamic_pointer_cast<Config>(data); }

void TutorialScreen::OnShow(bool firstTime) {
    if (!firstTime) return;
    PlaceOffHighlight();
    if (engine::Text* label = text.Get()) label->text = config != nullptr ? config->Text : templateText.LocalizedText();
    if (config == nullptr) return;
    if (engine::ClickCatcher* catcher = clickCatcher.Get()) {
        catcherClicked = catcher->Clicked.Subscribe(engine::Action::Bind(this, &TutorialScreen::onclickCatcher));
    }
}

void TutorialScreen::OnHide(bool lastTime) {
    if (lastTime) catcherClicked.End();
}

void TutorialScreen::onclickCatcher() { UIManager::Instance().NotifyButtonClicked(interfaceId); }

// Moves the hint to the lower half when a highlighted element lies above the screen's middle. On a
// screen 960 high starting at 0 the middle is 480: a target at y 300 puts the hint's top at 640,
// while a lone target at 700 leaves it at 120. This runs on the first show only, so elements must
// be highlighted before then to count.
void TutorialScreen::PlaceOffHighlight() {
    engine::RectTransform* panel = placedPanel.Get();
    const auto* root = GetObject().GetComponent<engine::RectTransform>();
    if (panel == nullptr || root == nullptr) return;
    const engine::Rect screen = root->WorldRect();
    const float middle = screen.y + screen.h / 2;
    bool targetAbove = false;
    for (const std::string& id : TutorialUIManager::Instance().HighlightedIds()) {
        Vector3 at;
        // An id without a position does not count, and one target above the middle is enough even
        // if others lie below.
        if (UIManager::Instance().GetPosition(id, at) && at.y < middle) targetAbove = true;
    }
    panel->SetAnchoredPosition({kHintPanel.x, targetAbove ? kLowerHintTop : kHintPanel.y});
}
