#pragma once
// What the game may ask of the display: the frame rate to aim for, whether the screen may go to
// sleep, and the screen's size and density (the device language is in device_language.h). The window (or the headless
// runner) fills in the screen's facts; the frame loop reads the frame rate; the window applies
// the sleep setting.

namespace engine {

enum class SleepTimeout {
    SystemSetting,  // the screen dims and sleeps as the system is set up to
    NeverSleep,     // the screen stays on while the game runs
};

struct DisplaySettings {
    int targetFrameRate = 60;  // frames per second; 0 or less: as fast as the display allows
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    // The screen in screen units (the layout's coordinate system) and its density. Without a
    // window these describe the portrait phone screen the game is laid out for.
    int screenWidth = 540;
    int screenHeight = 960;
    float dpi = 160;  // dots per inch of the screen units; the UI derives its drag threshold
};

// The process-wide settings.
DisplaySettings& Display();

}  // namespace engine
