#pragma once
// Gives a data folder the consent record a player leaves by accepting all on the first start, so
// a run of the executable over it goes on to the tower.

#include <string>

void StoreAcceptedConsent(const std::string& dataDir);
