#pragma once
// The shared builder calls the game's screens and views are made of: every element is pinned to
// its parent's top-left corner and placed by its own top-left corner, so a template reads as a
// list of boxes in screen units. Texts come from localisation keys, looks from the theme, and
// every button gets its interface id here.
//
//   UiKit kit(world);
//   engine::Image* panel = kit.Panel("Dialog", &root, {70, 300, 400, 300}, kit.Theme().dialog);
//   kit.Label("Title", panel, {20, 20, 360, 40}, "reward.idle.title", kit.Theme().textSizes.title);
//   StatefulButton* take = kit.Button("Collect", panel, {110, 210, 180, 64}, kit.Theme().primaryButton,
//                                     "common.take", "idle_reward_collect");

#include <string>

#include "engine/core/world.h"
#include "engine/render/theme.h"
#include "engine/system/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class LocalizableText;
class SimpleButton;
class StatefulButton;

class UiKit {
public:
    explicit UiKit(engine::World& world) : world(world), theme(engine::CurrentTheme()) {}

    engine::World& World() const { return world; }
    const engine::Theme& Theme() const { return theme; }

    // An empty element covering `box` of its parent.
    engine::Object* Box(const char* name, engine::Object* parent, engine::Rect box) const;
    // A panel in the look, drawn at the box's size.
    engine::Image* Panel(const char* name, engine::Object* parent, engine::Rect box, const engine::PanelLook& look) const;
    // A text in the current language from `key`, centred on its box; values for its placeholders
    // go through the answer's SetText.
    LocalizableText* Label(const char* name, engine::Object* parent, engine::Rect box, const std::string& key, float size,
                           engine::Color color, bool bold = false) const;
    LocalizableText* Label(const char* name, engine::Object* parent, engine::Rect box, const std::string& key,
                           float size) const {
        return Label(name, parent, box, key, size, theme.colors.text);
    }
    // Makes `root` a modal screen's root: it fills the screen, dims what lies behind and takes
    // every tap there; answers the dialog panel of `size` centred on it.
    engine::Image* ModalPanel(engine::Object& root, engine::Vec2 size) const;
    // A transparent surface filling `root` under the elements made after it, so a tap beside the
    // dialog panel reaches the screen as a click, registered under `interfaceId`. Made before the
    // panel.
    SimpleButton* ClickCatcher(engine::Object& root, const std::string& interfaceId) const;
    // A picture at its sprite's native size with its top-left corner at `at`; it takes no taps.
    engine::Image* Picture(const char* name, engine::Object* parent, engine::Vec2 at, engine::SpriteRef sprite) const;
    // A text that is no localisation key (a name, a value), left-aligned and vertically centred,
    // on one line; it takes no taps.
    engine::Text* PlainText(const char* name, engine::Object* parent, engine::Rect box, float size, engine::Color color) const;
    // The game's standard button in the look, its label from `key`, registered under
    // `interfaceId`.
    StatefulButton* Button(const char* name, engine::Object* parent, engine::Rect box, const engine::ButtonLook& look,
                           const std::string& key, const std::string& interfaceId) const;
    // The same for a dialog the game opens by itself: it works whatever a tutorial step blocks, so
    // no step can leave the player locked under such a dialog.
    StatefulButton* DialogButton(const char* name, engine::Object* parent, engine::Rect box, const engine::ButtonLook& look,
                                 const std::string& key, const std::string& interfaceId) const;

private:
    engine::World& world;
    const engine::Theme& theme;
};
