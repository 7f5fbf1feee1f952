#pragma once
// The install-attribution SDK: consent switches, the session start and purchase reports.
//
// On this machine the SDK is a local stand-in that records each call it receives in the device
// folder's "calls.jsonl" (sdk "attribution") by the operation's name. Where no device folder is
// set up there is no SDK at all, and callers take the branch of a platform without one.

#include <memory>
#include <optional>
#include <string>

namespace platform {

class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // The player allows attribution tracking; takes effect with the next Connect.
    virtual void OptIn() = 0;
    // The player refuses it; takes effect with the next Connect.
    virtual void OptOut() = 0;
    // Starts the session: the install and the open are attributed from here on.
    virtual void Connect() = 0;
    // Reports one store purchase. The transaction id, receipt and signature are optional proofs.
    virtual void Transaction(const std::string& productId, const std::string& currencyCode, int quantity,
                             double unitPrice, const std::optional<std::string>& transactionId,
                             const std::optional<std::string>& receipt,
                             const std::optional<std::string>& signature) = 0;
};

// The SDK for the app's API key, or null on a device without one (no device folder). The key
// identifies the app to the SDK; it is never logged or recorded.
std::shared_ptr<AttributionSdk> GetAttributionSdk(const std::string& apiKey);

}  // namespace platform
