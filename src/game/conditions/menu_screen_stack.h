#pragma once
// The screen stack of the menu layer; its controller installs itself while it exists.

#include <cstdint>

#include "game/conditions/installed_instance.h"

class IMenuScreenStack : public InstalledInstance<IMenuScreenStack> {
public:
    virtual ~IMenuScreenStack() = default;

    // The number of screens on the stack.
    virtual std::int32_t ScreenCount() const = 0;
};
