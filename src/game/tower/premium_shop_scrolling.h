#pragma once
// The shown premium shop's scrolling, which the tutorial switches; the shop screen installs
// itself while it is shown. Main thread only.

#include "game/conditions/installed_instance.h"

class IPremiumShopScrolling : public InstalledInstance<IPremiumShopScrolling> {
public:
    virtual ~IPremiumShopScrolling() = default;

    virtual void SetScrolling(bool enabled) = 0;
};
