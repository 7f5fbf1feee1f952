/*
 * Starts the attribution SDK and passes the hub's purchases on to it, through one manager made on
 * first use. Initialize gets the SDK with the configured key, hands it the consent, connects, and
 * then subscribes onPurchase. The subscription is made without an SDK too, and each purchase is
 * then logged instead of reported.
 */
#include "services/tracking/tenjin_manager.h"

#include <optional>

#include "game/tracking_hub.h"
#include "services/tracking/tenjin_config.h"

Logger TenjinManager::log("Tenjin");

namespace {

std::unique_ptr<TenjinManager>& Manager() {
    static std::unique_ptr<TenjinManager> manager;
    return manager;
}

}  // namespace

TenjinManager& TenjinManager::Instance() {
    std::unique_ptr<TenjinManager>& manager = Manager();
    if (!manager) manager = std::make_unique<TenjinManager>();
    return *manager;
}

void TenjinManager::ResetInstance() { Manager().reset(); }

void TenjinManager::InitTrackingLib(std::function<void()> callback) {
    Instance().Initialize();
    if (callback) callback();
}

void TenjinManager::Initialize() {
    // A second call stops here, so onPurchase is subscribed once and a purchase is not reported
    // twice.
    if (initialized) return;
    log.Info("Initializing Tenjin SDK");
    sdk = platform::GetAttributionSdk(TenjinConfigManager::Config().ApiKey());
    const TrackingHub& hub = TrackingHub::Instance();
    if (sdk) {
        // The choice is handed over before Connect, so the SDK already has it when the connection
        // starts.
        if (hub.HasUserConsentSet()) {
            if (hub.UserConsentValue()) {
                sdk->OptIn();
            } else {
                sdk->OptOut();
            }
        }
        sdk->Connect();
    } else {
        log.Info("No attribution SDK on this platform; consent " +
                 std::string(!hub.HasUserConsentSet() ? "not set" : hub.UserConsentValue() ? "given" : "refused"));
    }
    purchases = TrackingHub::Instance().IAPPurchased.Subscribe(
        TrackingHub::IAPPurchasedDelegate::Bind(this, &TenjinManager::onPurchase));
    initialized = true;
}

void TenjinManager::onPurchase(std::string productId, float price, std::string currency) {
    if (!sdk) {
        log.Info("No attribution SDK on this platform; purchase of " + productId + " not reported");
        return;
    }
    sdk->Transaction(productId, currency, 1, static_cast<double>(price), std::nullopt, std::nullopt, std::nullopt);
}
