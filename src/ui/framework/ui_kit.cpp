/*
 * Builds interface elements in code: each method creates or takes an object, gives it a rectangle,
 * adds components and returns the part the caller goes on working with. Box does the placing for
 * Picture, PlainText, Panel, Label and Button, and DialogButton builds on Button. ModalPanel and
 * ClickCatcher work on a screen's root instead and fill it. Label and Button keep their object
 * inactive while they set it up, so it becomes active with its settings in place.
 */
#include "ui/framework/ui_kit.h"

#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "ui/framework/localizable_text.h"
#include "ui/framework/localizable_text_property.h"
#include "ui/framework/simple_button.h"
#include "ui/framework/stateful_button.h"

engine::Object* UiKit::Box(const char* name, engine::Object* parent, engine::Rect box) const {
    engine::Object* object = world.CreateObject(name, parent);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*object);
    // Both anchors sit on one point, so the size delta is the element's whole size. A box of {70,
    // 300, 400, 300} becomes position {70, 300} and size 400 by 300.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({box.w, box.h});
    rect.SetAnchoredPosition({box.x, box.y});
    return object;
}

engine::Image* UiKit::Picture(const char* name, engine::Object* parent, engine::Vec2 at, engine::SpriteRef sprite) const {
    // The 1 by 1 size only stands in until SetNativeSize replaces it, which has to come after the
    // sprite is assigned.
    engine::Object* object = Box(name, parent, {at.x, at.y, 1, 1});
    auto* image = object->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->raycastTarget = false;
    image->SetNativeSize();
    return image;
}

// The text itself is left for the caller to set on the returned component.
engine::Text* UiKit::PlainText(const char* name, engine::Object* parent, engine::Rect box, float size, engine::Color color) const {
    engine::Object* object = Box(name, parent, box);
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->verticalAlign = engine::VerticalAlign::Middle;
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

engine::Image* UiKit::Panel(const char* name, engine::Object* parent, engine::Rect box,
                            const engine::PanelLook& look) const {
    engine::Image* image = Box(name, parent, box)->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromPanel(name, look, {box.w, box.h});
    image->raycastTarget = false;
    return image;
}

LocalizableText* UiKit::Label(const char* name, engine::Object* parent, engine::Rect box, const std::string& key,
                              float size, engine::Color color, bool bold) const {
    engine::Object* object = Box(name, parent, box);
    // Made inactive so the text component exists before the localised text is first shown.
    object->SetActive(false);
    engine::Text* label = object->AddComponent<engine::Text>();
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->horizontalAlign = engine::HorizontalAlign::Center;
    label->verticalAlign = engine::VerticalAlign::Middle;
    label->raycastTarget = false;
    LocalizableText* text = object->AddComponent<LocalizableText>();
    // The key is set while the object is still inactive, so that activation finds the style and
    // the key together.
    text->Text = LocalizableTextProperty::FromKey(key);
    object->SetActive(true);
    return text;
}

StatefulButton* UiKit::Button(const char* name, engine::Object* parent, engine::Rect box, const engine::ButtonLook& look,
                              const std::string& key, const std::string& interfaceId) const {
    engine::Object* object = Box(name, parent, box);
    // Stays inactive until the id, the images and the label are set, so the button does not become
    // active half configured.
    object->SetActive(false);
    object->AddComponent<engine::Image>();
    StatefulButton* button = object->AddComponent<StatefulButton>();
    const std::string id(name);
    const engine::Vec2 size{box.w, box.h};
    button->idPrefix = interfaceId;
    // Each look gets its own sprite name made from the element's name: "Collect" gives
    // "Collect.enabled", "Collect.pressed" and "Collect.disabled".
    button->enabledImage = engine::Sprite::FromPanel(id + ".enabled", look.normal, size);
    button->enabledPressedImage = engine::Sprite::FromPanel(id + ".pressed", look.pressed, size);
    button->disabledImage = engine::Sprite::FromPanel(id + ".disabled", look.disabled, size);
    // The look has no separate picture for pressing a disabled button, so both disabled states
    // share one sprite.
    button->disabledPressedImage = button->disabledImage;
    // The label's box is relative to the button, so starting at {0, 0} with the button's full size
    // centres the text on it.
    LocalizableText* label = Label("Label", object, {0, 0, box.w, box.h}, key, look.textSize, look.text, true);
    button->contentTransform = engine::ComponentHandle<engine::RectTransform>(&engine::RectTransform::Ensure(label->GetObject()));
    button->contentOffset = {0, 4};
    object->SetActive(true);
    return button;
}

SimpleButton* UiKit::ClickCatcher(engine::Object& root, const std::string& interfaceId) const {
    engine::Object* outside = world.CreateObject("Outside", &root);
    engine::RectTransform::Ensure(*outside).FillParent();
    // The image draws nothing visible but gives the button a surface to be hit. Its raycastTarget
    // is not switched off as in Picture and Panel, because this element is there to take taps.
    outside->AddComponent<engine::Image>()->color = engine::colors::Transparent;
    auto* catcher = outside->AddComponent<SimpleButton>();
    catcher->idPrefix = interfaceId;
    return catcher;
}

// Adds a click catcher and a panel on every call, so call it once for each root.
engine::Image* UiKit::ModalPanel(engine::Object& root, engine::Vec2 size) const {
    engine::RectTransform::Ensure(root).FillParent();
    root.AddComponent<engine::ClickCatcher>()->color = theme.colors.overlay;
    engine::Object* panel = world.CreateObject("Panel", &root);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*panel);
    // Anchors and pivot at one half put the panel's middle on the root's middle. A size of {400,
    // 300} reaches 200 units to either side and 150 up and down.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(size);
    engine::Image* image = panel->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::FromPanel("dialog", theme.dialog, size);
    return image;
}

StatefulButton* UiKit::DialogButton(const char* name, engine::Object* parent, engine::Rect box,
                                    const engine::ButtonLook& look, const std::string& key,
                                    const std::string& interfaceId) const {
    StatefulButton* button = Button(name, parent, box, look, key, interfaceId);
    // This flag is the only difference from what Button returns.
    button->ignoreTutorial = true;
    return button;
}
