#pragma once
// The screen stacks of the game, one per UI layer: game code pushes its modal screens on the menu
// layer, the tutorial its text screens on the tutorial layer, effects go on the effects layer;
// screens shown from inside a screen go on that screen's own controller. A second controller of
// a layer that is taken removes itself.
//
//   if (ScreenController* menu = ScreenController::MenuInstance()) menu->PushScreen(shopTemplate, config);

#include "ui/framework/abstract_screen_controller.h"

class ScreenController : public AbstractScreenController {
public:
    explicit ScreenController(ScreenType type = ScreenType::None) : AbstractScreenController(type) {}
    ~ScreenController() override;

    // The live controller of a layer, or null; None has none.
    static ScreenController* TutorialInstance() { return tutorialInstance; }
    static ScreenController* UiFxInstance() { return uiFxInstance; }
    static ScreenController* MenuInstance() { return menuInstance; }
    static ScreenController* GetByType(ScreenType type);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static ScreenController** SlotOf(ScreenType type);
    void Unregister();

    static ScreenController* tutorialInstance;
    static ScreenController* uiFxInstance;
    static ScreenController* menuInstance;
};
