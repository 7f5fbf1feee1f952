#pragma once
// The process-wide event bus, created on first use and never replaced.

#include "foundation/event_bus.h"

class GlobalEventBus : public EventBus {
public:
    static GlobalEventBus& Instance();
};
