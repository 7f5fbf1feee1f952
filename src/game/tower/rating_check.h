#pragma once
// The rating prompt as the tower hub asks it after a long absence; installed while it exists.

#include "game/conditions/installed_instance.h"

class IRatingCheck : public InstalledInstance<IRatingCheck> {
public:
    virtual ~IRatingCheck() = default;

    // Shows the rating popup when its conditions hold.
    virtual void CheckRatingPopup() = 0;
};
