#pragma once
// What every transaction record offers the database manager: stamping, the sequence-token chain,
// its binary and JSON forms, merging for upload, the precondition and the effect.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/data_stream.h"

class TransactionDBBase;

class ITransaction {
public:
    virtual ~ITransaction() = default;

    // The record's class name as log lines show it ("UpgradeFloorTransaction_v2").
    virtual std::string_view TypeName() const = 0;

    // Whether the record carries sequence tokens.
    virtual bool SupportsSequenceToken() const = 0;
    // The token this record hands to its successor; null for records without tokens.
    virtual NullableString NextSequenceToken() const = 0;
    // Receives the token of the database before this record (and, for token-carrying records,
    // draws a fresh next token).
    virtual void SetPreviousToken(const NullableString& token) = 0;

    // The database version the record applies to.
    virtual std::uint64_t DBVersion() const = 0;
    virtual void SetDBVersion(std::uint64_t version) = 0;
    // How far the database version advances when the record is applied (taken as signed).
    virtual std::int32_t DBIncrement() const = 0;

    // Writes header and fields. Deserialize reads them back in the same order; the caller checks
    // the stream's Failed() afterwards.
    virtual void Serialize(DataStream& stream) const = 0;
    virtual void Deserialize(DataStream& stream) = 0;

    // The record's JSON text for the backend.
    virtual std::string ToJson() const = 0;

    // Whether `other`, the record that follows this one, can be folded into it for upload.
    virtual bool CanBeMerged(const ITransaction& other) const = 0;
    virtual void Merge(const ITransaction& other) = 0;

    // Whether the record may be applied to `db`.
    virtual bool CheckPreConditions(TransactionDBBase& db) = 0;
    // Changes `db`; `reapply` is true when the record is replayed from the journal.
    virtual void Apply(TransactionDBBase& db, bool reapply) = 0;
};

// Records are shared: the journal verifier's list is replayed onto LIVE and, in a rebuild, once
// more onto the fresh copy.
using TransactionPtr = std::shared_ptr<ITransaction>;
