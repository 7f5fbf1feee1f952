#include "platform/attribution_sdk.h"

#include "platform/device_folder.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

nlohmann::json OrNull(const std::optional<std::string>& value) { return value ? nlohmann::json(*value) : nlohmann::json(); }

void Record(std::string_view call, const nlohmann::json& args = nlohmann::json::object()) {
    // The device of the run, looked up per call: a test may set up another one meanwhile.
    if (DeviceFolder* device = Device()) device->RecordCall("attribution", call, args);
}

// Records every call in the device folder; attributes nothing.
class LocalAttributionSdk final : public AttributionSdk {
public:
    void OptIn() override { Record("OptIn"); }
    void OptOut() override { Record("OptOut"); }
    void Connect() override { Record("Connect"); }
    void Transaction(const std::string& productId, const std::string& currencyCode, int quantity, double unitPrice,
                     const std::optional<std::string>& transactionId, const std::optional<std::string>& receipt,
                     const std::optional<std::string>& signature) override {
        // A receipt and a signature are proofs of payment: only whether one came is recorded.
        Record("Transaction",
                          {{"productId", productId},
                           {"currencyCode", currencyCode},
                           {"quantity", quantity},
                           {"unitPrice", unitPrice},
                           {"transactionId", OrNull(transactionId)},
                           {"hasReceipt", receipt.has_value()},
                           {"hasSignature", signature.has_value()}});
    }
};

}  // namespace

std::shared_ptr<AttributionSdk> GetAttributionSdk(const std::string&) {
    if (Device() == nullptr) return nullptr;
    return std::make_shared<LocalAttributionSdk>();
}

}  // namespace platform
