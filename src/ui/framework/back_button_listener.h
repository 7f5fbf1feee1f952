#pragma once
// Watches the device's back key (the escape key) once per frame and hands each release to the
// back-button stack. One listener lives for the whole run, kept across scene loads.

#include "engine/core/component.h"

class BackButtonListener : public engine::Component {
public:
    ~BackButtonListener() override;

    // The listener; when none exists, makes a surviving object "BackButtonListener" carrying one.
    // Null only without an engine.
    static BackButtonListener* Instance();

protected:
    void OnCreate() override;
    void OnUpdate(double deltaSeconds) override;
    void OnDestroy() override;

private:
    static BackButtonListener* instance;
};
