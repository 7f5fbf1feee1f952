#pragma once
// A purchase record names store transaction ids, not receipts, so the local backend checks each
// uploaded purchase against the store stand-in's ledger (<store folder>/ledger.json), read afresh
// for every record, as a real backend asks the store: an id the ledger does not hold, or holds for
// another store product, refuses the record. An id the player was granted before passes; the
// record's apply grants it nothing.

#include <filesystem>
#include <optional>
#include <string>

class ITransaction;

class StoreLedgerCheck {
public:
    explicit StoreLedgerCheck(std::filesystem::path storeFolder) : ledgerFile(std::move(storeFolder) / "ledger.json") {}

    // Nullopt when the record is no store purchase or every entry names a transaction the ledger
    // holds for that store product; else the refusal, "ERR_VALIDATION: ...".
    std::optional<std::string> Check(const ITransaction& record) const;

private:
    std::filesystem::path ledgerFile;
};
