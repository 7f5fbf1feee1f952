#pragma once
// The modal screen of the widget gallery: a dimmed background with a dialog panel, faded in and
// out by its clips (the alpha of the canvas group on its root).

#include "ui/framework/i_animated_screen.h"

#include <memory>

namespace engine {
class TemplateRegistry;
}

class GalleryDialogScreen : public IAnimatedScreen {
public:
    static constexpr const char* TemplateName = "GalleryDialog";
    static constexpr float FadeSeconds = 0.25f;
    // Where the dialog panel sits on the screen.
    static constexpr float PanelX = 70, PanelY = 330, PanelW = 400, PanelH = 250;

    // Registers the screen's template.
    static void Register(engine::TemplateRegistry& templates);

    void Init(std::shared_ptr<ScreenData> data) override {}
    void OnShow(bool firstTime) override {}
    void OnHide(bool lastTime) override {}
};
