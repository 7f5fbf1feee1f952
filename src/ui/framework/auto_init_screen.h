#pragma once
// An animator screen that keeps the config it was pushed with as its typed `config`, for
// screens that need nothing else at Init.

#include "foundation/logger.h"
#include "ui/framework/animator_screen.h"

#include <memory>

template <class T>
class AutoInitScreen : public AnimatorScreen {
public:
    // No data keeps no config. Data of another type is the pusher's mistake: it is logged and
    // kept as no config, so the screen answers nobody instead of reading the wrong type.
    void Init(std::shared_ptr<ScreenData> data) override {
        config = std::dynamic_pointer_cast<T>(data);
        if (data != nullptr && config == nullptr) {
            Logger("AutoInitScreen").Error("Screen " + GetScreenId() + " was pushed with a config of another type.");
        }
    }

    std::shared_ptr<T> config;
};
