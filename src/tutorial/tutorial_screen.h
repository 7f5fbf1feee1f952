#pragma once
// The panel through which a tutorial talks to the player, shown on the tutorial layer above the
// game's screens. Only the script pushes and pops it: it hears no back key and gives no answer.
// A template may cover the screen with a click catcher; a tap anywhere on it is then reported
// to the UI registry as a click of the screen's interface id, so a script waits for it like for
// any button. The catcher is no registry button, so a button block never drops its taps.

#include "engine/core/object_handle.h"
#include "engine/ui/click_catcher.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/framework/i_animated_screen.h"
#include "ui/framework/localizable_text_property.h"

#include <memory>
#include <string>

namespace engine {
class TemplateRegistry;
}

class TutorialScreen : public IAnimatedScreen {
public:
    class Config : public ScreenConfig {
    public:
        std::string Text;  // already in the current language
    };

    // A text panel that lets every tap through to the game, placed off what it points at.
    static constexpr const char* HintTemplateName = "TutorialHint";
    // A full-screen catcher that reports a tap anywhere as a click of `tutorial_next`.
    static constexpr const char* TapAnywhereTemplateName = "TutorialTapAnywhere";
    static constexpr const char* TapAnywhereInterfaceId = "tutorial_next";

    static void Register(engine::TemplateRegistry& templates);

    void Init(std::shared_ptr<ScreenData> data) override;
    void OnShow(bool firstTime) override;
    void OnHide(bool lastTime) override;

    // Set by the template's builder.
    engine::ComponentHandle<engine::Text> text;
    engine::ComponentHandle<engine::ClickCatcher> clickCatcher;
    std::string interfaceId;
    // What the panel says when it was pushed without a text of its own.
    LocalizableTextProperty templateText;
    // A hint's panel, moved to the half of the screen away from what the tutorial highlights;
    // none for a screen that stays where its template put it.
    engine::ComponentHandle<engine::RectTransform> placedPanel;

    const std::shared_ptr<Config>& GetConfig() const { return config; }

private:
    void onclickCatcher();
    void PlaceOffHighlight();

    std::shared_ptr<Config> config;
    engine::Subscription catcherClicked;
};
