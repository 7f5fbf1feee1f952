/*
 * Decides whether an uploaded purchase may be accepted: it builds a map of the charged
 * transactions from the ledger, then looks up each entry of the record in it. The first entry that
 * does not fit refuses the whole record.
 */
#include "store_ledger_check.h"

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "transactions/records/premium_purchase_records.h"

std::optional<std::string> StoreLedgerCheck::Check(const ITransaction& record) const {
    // Records of other types pass without the ledger being opened.
    const auto* purchase = dynamic_cast<const PremiumPurchaseTransaction_v6*>(&record);
    if (purchase == nullptr) return std::nullopt;

    // Store transaction id to store product id; "pending" payments were not charged.
    std::map<std::string, std::string, std::less<>> charged;
    std::ifstream in(ledgerFile);
    // A ledger that is missing or does not parse leaves the map empty, so each purchase entry is
    // then refused, not let through.
    const nlohmann::json ledger = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (ledger.is_object() && ledger.contains("transactions") && ledger["transactions"].is_array()) {
        for (const nlohmann::json& entry : ledger["transactions"]) {
            if (!entry.is_object() || !entry.value("tid", nlohmann::json()).is_string() ||
                !entry.value("storeProductId", nlohmann::json()).is_string() || entry.value("state", "") == "pending") {
                continue;
            }
            charged[entry["tid"].get<std::string>()] = entry["storeProductId"].get<std::string>();
        }
    }
    for (const TypedPurchaseData& entry : purchase->Purchases()) {
        const std::string tid = entry.tid.value_or("");
        const auto found = charged.find(tid);
        if (found == charged.end()) {
            return "ERR_VALIDATION: the store knows no purchase \"" + tid + "\"";
        }
        // If the ledger holds "t1" for "gems", an entry naming "t1" for "coins" is refused.
        if (found->second != entry.spid.value_or("")) {
            return "ERR_VALIDATION: the store's purchase \"" + tid + "\" is of \"" + found->second + "\", not \"" +
                   entry.spid.value_or("") + "\"";
        }
    }
    return std::nullopt;
}
