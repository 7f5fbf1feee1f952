#pragma once
// The one way into attribution tracking. It holds the player's analytics consent for the
// tracking libraries, starts them (the libraries registered under "Tracking") and raises
// IAPPurchased for every store purchase the journal newly records, for the libraries to report.
// While it lives it is the installed purchase tracker of the premium purchase records.
// Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "transactions/game_hooks.h"

class TrackingHub final : public IPurchaseTracking {
public:
    using IAPPurchasedDelegate = engine::Event<std::string, float, std::string>::Listener;

    // The hub, made (and installed as the purchase tracker) on first use.
    static TrackingHub& Instance();
    // Forgets it (tests: a new process, as far as tracking goes).
    static void ResetInstance();

    TrackingHub();
    ~TrackingHub() override;
    TrackingHub(const TrackingHub&) = delete;
    TrackingHub& operator=(const TrackingHub&) = delete;

    // Stores the analytics consent and marks it as set. The libraries read it when they start,
    // so a change later in the run takes effect at the next start.
    void SetUserConsent(bool consent);
    bool HasUserConsentSet() const { return hasUserConsentSet; }
    bool UserConsentValue() const { return userConsentValue; }
    // The consent, or none while it was never set.
    std::optional<bool> UserConsent() const {
        return hasUserConsentSet ? std::optional<bool>(userConsentValue) : std::nullopt;
    }

    // Starts every "Tracking" library; the callback comes once all of them have reported back.
    void Initialize(std::function<void()> callback);

    // Raises IAPPurchased with the three values (a missing currency as empty) when anyone
    // listens; otherwise nothing happens.
    void TrackIAPPurchase(const std::string& productId, float price, const NullableString& currency) override;

    // productId, price, currency code.
    engine::Event<std::string, float, std::string> IAPPurchased;

private:
    bool hasUserConsentSet = false;
    bool userConsentValue = false;
};
