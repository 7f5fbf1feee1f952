/*
 * Holds the shared bus in a function-local static, constructed thread-safely.
 */
#include "foundation/global_event_bus.h"

GlobalEventBus& GlobalEventBus::Instance() {
    static GlobalEventBus instance;
    return instance;
}
