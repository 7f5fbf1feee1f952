#pragma once
// The registry of UI objects by interface id; installed by the UI registry itself.

#include <string>

#include "game/conditions/installed_instance.h"

class IUIRegistry : public InstalledInstance<IUIRegistry> {
public:
    virtual ~IUIRegistry() = default;

    virtual bool IsRegistered(const std::string& interfaceId) const = 0;
    virtual bool IsVisible(const std::string& interfaceId) const = 0;
};
