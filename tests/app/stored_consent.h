#pragma once
// Gives a data folder the consent record a player leaves by accepting all on the first start, so
// a run of the executable over it goes on to the tower.

#include <string>

void StoreAcceptedConsent(const std::string& dataDir);
// The record a player leaves by choosing on the consent choices screen (over 16 confirmed).
void StoreConsentChoices(const std::string& dataDir, bool personalAds, bool analytics);
