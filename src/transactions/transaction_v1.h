#pragma once
// Base of every record: the header (game version, build hash, database version, creation time)
// and its binary and JSON forms. A record's own fields follow the header in the order its class
// states in Serialize.
//
// Binary header: uint64 dbVersion, int64 timestamp ticks, string gameVersion, string gameHash.

#include <cstdint>
#include <string_view>

#include "transactions/i_transaction.h"
#include "transactions/transaction_json.h"

class TransactionV1 : public ITransaction {
public:
    // Stamps the app version, the registry's build hash and the current UTC time; writes
    // "No buildHash defined!" to the engine's error log when no build hash is set.
    TransactionV1();

    bool SupportsSequenceToken() const override { return false; }
    NullableString NextSequenceToken() const override { return std::nullopt; }
    virtual NullableString PreviousSequenceToken() const { return std::nullopt; }
    void SetPreviousToken(const NullableString&) override {}

    const NullableString& GameVersion() const { return gameVersion; }
    const NullableString& GameHash() const { return gameHash; }
    std::int64_t Timestamp() const { return timestamp; }

    std::uint64_t DBVersion() const override { return dbVersion; }
    void SetDBVersion(std::uint64_t version) override { dbVersion = version; }

    void Serialize(DataStream& stream) const override;
    void Deserialize(DataStream& stream) override;

    // A debug-display hook; no record draws anything.
    virtual void Draw() {}

    // Reads the record from its JSON text. False, with the record unchanged, when the text does
    // not hold the record's keys with the right types.
    virtual bool fromJson(std::string_view text) = 0;

protected:
    // Takes the header fields out of a parsed JSON record ("cmd" is not read).
    void fromJson(const TransactionV1Json& json);

    NullableString gameVersion;
    NullableString gameHash;
    std::uint64_t dbVersion = 0;
    std::int64_t timestamp = 0;
};
