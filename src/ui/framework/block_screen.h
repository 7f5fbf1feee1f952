#pragma once
// An empty screen that blocks input while it is shown: its template covers what lies below with
// a graphic that catches every tap. It has no answer and nothing to set up.

#include "ui/framework/i_animated_screen.h"

class BlockScreen : public IAnimatedScreen {
public:
    void Init(std::shared_ptr<ScreenData>) override {}
    void OnShow(bool) override {}
    void OnHide(bool) override {}
};
