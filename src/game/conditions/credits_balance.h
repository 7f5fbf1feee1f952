#pragma once
// The in-memory credits balance, which runs ahead of the database; its manager installs itself.

#include "game/conditions/installed_instance.h"

class ICreditsBalance : public InstalledInstance<ICreditsBalance> {
public:
    virtual ~ICreditsBalance() = default;

    virtual double Credits() const = 0;
};
