#pragma once
// Whether the player is a VIP member; the VIP context installs itself while it exists.

#include "game/conditions/installed_instance.h"

class IVipStatus : public InstalledInstance<IVipStatus> {
public:
    virtual ~IVipStatus() = default;

    virtual bool GetVipMemberStatus() const = 0;
};
