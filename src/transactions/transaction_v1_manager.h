#pragma once
// Turns a record into the payload of a journal entry and back: int32 type id (little-endian),
// then the record's header and fields.

#include <cstdint>
#include <memory>

#include "foundation/data_stream.h"
#include "foundation/logger.h"
#include "transactions/transaction_registry.h"

class TransactionV1Manager {
public:
    // The process-wide instance, created on first use with a registry over the process-wide
    // class source.
    static TransactionV1Manager& Instance();
    // Drops the process-wide instance so the next use builds a fresh one (tests, after changing
    // the class source).
    static void ResetInstance();

    TransactionRegistry& Registry() { return registry; }

    std::int32_t GetTypeOfTransaction(const ITransaction& record) { return registry.GetTypeOfTransaction(record); }

    // Writes the payload at the stream's position. False, writing nothing, when the record's
    // class has no type id ("Cannot serialize unknown transaction of type: " is logged).
    bool Serialize(MemoryStream& stream, const ITransaction& record);
    // Reads a payload that fills the whole stream. Null for an unknown type id ("Unknown
    // transaction type code: " is logged) or for a payload too short for the record's fields.
    TransactionPtr Deserialize(MemoryStream& stream);

private:
    TransactionRegistry registry;
};
