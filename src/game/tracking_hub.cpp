/*
 * Keeps the hub in a function-local unique pointer and ties its lifetime to the IPurchaseTracking
 * slot. Construction fills the slot and destruction empties it, so Instance() after
 * ResetInstance() builds and installs a fresh hub.
 */
#include "game/tracking_hub.h"

#include <memory>

#include "foundation/library_base.h"

namespace {

std::unique_ptr<TrackingHub>& Hub() {
    static std::unique_ptr<TrackingHub> hub;
    return hub;
}

}  // namespace

TrackingHub& TrackingHub::Instance() {
    std::unique_ptr<TrackingHub>& hub = Hub();
    if (!hub) hub = std::make_unique<TrackingHub>();
    return *hub;
}

void TrackingHub::ResetInstance() { Hub().reset(); }

TrackingHub::TrackingHub() { IPurchaseTracking::SetInstance(this); }

TrackingHub::~TrackingHub() {
    // Clears the slot only while it still names this hub, so a tracker installed later stays in
    // place.
    if (IPurchaseTracking::Instance() == this) IPurchaseTracking::SetInstance(nullptr);
}

void TrackingHub::SetUserConsent(bool consent) {
    userConsentValue = consent;
    hasUserConsentSet = true;
}

void TrackingHub::Initialize(std::function<void()> callback) {
    LibraryBase::InitializeLibsByTag("Tracking", std::move(callback));
}

void TrackingHub::TrackIAPPurchase(const std::string& productId, float price, const NullableString& currency) {
    if (IAPPurchased.Count() == 0) return;
    IAPPurchased.Invoke(productId, price, currency.value_or(std::string()));
}
