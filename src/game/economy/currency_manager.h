#pragma once
// The credits balance as the game uses it from moment to moment. Ships pay far more often than
// anything is written to the database, so the balance lives here and runs ahead of the LIVE
// inventory; each record that changes credits carries the balance it results in.
//
// A spend reads Credits, refuses when the cost is higher, applies its record with Credits - cost
// and then calls ReduceCredits(cost).

#include <memory>

#include "engine/core/event.h"

class InventoryCurrencies;

class CurrencyManager final {
public:
    // The manager, created on first use.
    static CurrencyManager& Instance();
    // Drops the manager, so the next Instance starts at 0 again (tests).
    static void ResetInstance();

    CurrencyManager() = default;
    CurrencyManager(const CurrencyManager&) = delete;
    CurrencyManager& operator=(const CurrencyManager&) = delete;

    // Takes the balance stored in the database; raises no event.
    void SyncWithDB(const InventoryCurrencies& currencies);

    double Credits() const { return credits; }
    // Neither clamps: callers check affordability before they spend.
    void AddCredits(double amount);
    void ReduceCredits(double amount);

    // Raised after every AddCredits and ReduceCredits.
    engine::Event<> CreditsChanged;

private:
    double credits = 0;
};
