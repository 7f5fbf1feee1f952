#pragma once
// A part of a screen that is shown and hidden together with it.

class ISubUI {
public:
    virtual ~ISubUI() = default;

    virtual void OnShow() = 0;
    virtual void OnHide() = 0;
};
